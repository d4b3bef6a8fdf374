#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/delegate.h"
#include "engine/core/handle.h"
#include "engine/render/camera.h"
#include "engine/render/render_target.h"

// The camera of the UI root. Before it draws it raises onPreRenderCallback (UI effects write their materials
// there, at most once a frame); with the post-process target on, it draws into a render texture of the screen's
// size, raises onPostprocessCallback with it after drawing and publishes it as the global shader texture
// "_UIPostprocessTex". The UI canvases draw in screen pixels, so the camera keeps an orthographic view whose world
// units are pixels of the screen (conversions through it match the canvases). Main thread.
class UICamera : public engine::Behaviour {
 public:
  static constexpr const char* kPostprocessTexName = "_UIPostprocessTex";

  engine::Delegate<UICamera&> onPreRenderCallback;
  engine::Delegate<engine::RenderTargetPtr> onPostprocessCallback;

  engine::Camera* currentCamera() const { return m_CurrentCamera.Get(); }
  bool usePostprocessRT() const { return m_UsePostprocessRT; }
  // Switching off also clears the global texture.
  void set_usePostprocessRT(bool use);
  const engine::RenderTargetPtr& cameraRT() const { return m_CameraRT; }

  // The template's settings.
  engine::Handle<engine::Camera> m_CurrentCamera;
  bool m_UsePostprocessRT = false;
  bool m_FitScreenPixels = true;  // keep the orthographic view on the screen's pixels

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void OnCameraPreRender(engine::Camera* camera);
  void OnCameraPostRender(engine::Camera* camera);
  void FitToScreen();

  int m_LastScreenWidth = 0, m_LastScreenHeight = 0;
  engine::RenderTargetPtr m_CameraRT;
  int m_ShaderID_PostprocessRT = 0;
  uint64_t m_PreToken = 0, m_PostToken = 0;
};
