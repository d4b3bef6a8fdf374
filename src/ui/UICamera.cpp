/*
 * Hooks one camera into the engine-wide render events. Awake subscribes, and both handlers ignore
 * cameras other than the component's own. Before a draw the view is refitted, listeners run and
 * the render target is attached; after it the finished target goes to listeners and then to the
 * shaders. OnDestroy undoes the subscriptions.
 */
#include "ui/UICamera.h"

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/shader.h"

void UICamera::Awake() {
  if (!m_CurrentCamera) m_CurrentCamera = sceneObject()->GetComponent<engine::Camera>();
  m_ShaderID_PostprocessRT = engine::Shader::PropertyToID(kPostprocessTexName);
  // The events are shared by all cameras, so the callbacks hold a handle instead of a raw pointer
  // and do nothing once it yields null.
  engine::Handle<UICamera> self(this);
  m_PreToken = engine::Camera::onPreRender().Add([self](engine::Camera* c) {
    if (UICamera* ui = self.Get()) ui->OnCameraPreRender(c);
  });
  m_PostToken = engine::Camera::onPostRender().Add([self](engine::Camera* c) {
    if (UICamera* ui = self.Get()) ui->OnCameraPostRender(c);
  });
}

void UICamera::Start() {
  m_LastScreenWidth = engine::ScreenTarget::width();
  m_LastScreenHeight = engine::ScreenTarget::height();
  FitToScreen();
}

void UICamera::FitToScreen() {
  engine::Camera* cam = m_CurrentCamera.Get();
  if (!cam || !m_FitScreenPixels) return;
  const float w = static_cast<float>(engine::ScreenTarget::width());
  const float h = static_cast<float>(engine::ScreenTarget::height());
  cam->orthographic = true;
  // On a 1920 x 1080 screen the half height is 540 and the centre (960, 540), so the view spans y
  // from 0 to 1080.
  cam->orthographicSize = h * 0.5f;
  cam->transform()->SetPosition(engine::Vector3{w * 0.5f, h * 0.5f, -cam->nearClipPlane - 100.f});
  cam->transform()->SetRotation(engine::Quaternion::Identity());
}

void UICamera::OnCameraPreRender(engine::Camera* camera) {
  if (!camera || camera != m_CurrentCamera.Get()) return;
  // Refitting at each draw picks up a changed screen size before the listeners use the view.
  FitToScreen();
  if (onPreRenderCallback.HasHandlers()) onPreRenderCallback(*this);
  if (!m_UsePostprocessRT) return;
  if (!m_CameraRT) {
    m_LastScreenWidth = engine::ScreenTarget::width();
    m_LastScreenHeight = engine::ScreenTarget::height();
    m_CameraRT = engine::RenderTarget::Create(m_LastScreenWidth, m_LastScreenHeight, 0, engine::TextureFormat::ARGB32);
  }
  camera->targetTexture = m_CameraRT;
}

void UICamera::OnCameraPostRender(engine::Camera* camera) {
  if (!camera || camera != m_CurrentCamera.Get()) return;
  if (!m_UsePostprocessRT || !m_CameraRT) return;
  if (onPostprocessCallback.HasHandlers()) onPostprocessCallback(m_CameraRT);
  engine::Shader::SetGlobalTexture(m_ShaderID_PostprocessRT, m_CameraRT);
}

void UICamera::set_usePostprocessRT(bool use) {
  m_UsePostprocessRT = use;
  if (!use) {
    engine::Shader::SetGlobalTexture(m_ShaderID_PostprocessRT, nullptr);
    // Only this component's own target is detached; one set by other code stays.
    if (engine::Camera* cam = m_CurrentCamera.Get(); cam && cam->targetTexture == m_CameraRT)
      cam->targetTexture = nullptr;
  }
}

void UICamera::OnDestroy() {
  engine::Camera::onPreRender().Remove(m_PreToken);
  engine::Camera::onPostRender().Remove(m_PostToken);
  // The camera must let go of the target before the reference to it is dropped.
  if (m_CameraRT) {
    if (engine::Camera* cam = m_CurrentCamera.Get(); cam && cam->targetTexture == m_CameraRT)
      cam->targetTexture = nullptr;
    m_CameraRT.reset();
  }
}
