/*
 * Redirects its camera into a smaller render target and copies the result to the screen once that
 * camera has drawn. Fit runs at Awake and again before each of the camera's renders, so a changed
 * screen size or scale takes effect in the same frame. The target is shared by both render
 * callbacks and given up in OnDestroy.
 */
#include "picture_room/scene/RoomCameraView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/render/graphics.h"

void RoomCameraView::Awake() {
  engine::Handle<RoomCameraView> self(this);
  m_pre = engine::Camera::onPreRender().Connect([self](engine::Camera* c) {
    if (RoomCameraView* v = self.Get()) v->OnPreRender(c);
  });
  m_post = engine::Camera::onPostRender().Connect([self](engine::Camera* c) {
    if (RoomCameraView* v = self.Get()) v->OnPostRender(c);
  });
  Fit();
}

// The callbacks are disconnected first and the camera is detached from the target before the
// reference is dropped, so the camera does not go on drawing into a target nobody shows.
void RoomCameraView::OnDestroy() {
  m_pre = {};
  m_post = {};
  if (auto* cam = sceneObject()->GetComponent<engine::Camera>()) cam->targetTexture = nullptr;
  m_target = nullptr;
}

void RoomCameraView::Fit() {
  auto* cam = sceneObject()->GetComponent<engine::Camera>();
  if (!cam) return;
  // A scale of 0.5 on a 1920 by 1080 screen gives 960 by 540. The scale is held between 0.1 and 1,
  // and each side to at least one pixel, since a target cannot have a side of zero.
  const float scale = std::clamp(renderScale, 0.1f, 1.f);
  const int w = std::max(1, static_cast<int>(std::lround(engine::ScreenTarget::width() * scale)));
  const int h = std::max(1, static_cast<int>(std::lround(engine::ScreenTarget::height() * scale)));
  // A new target is made only when the size has changed, as this runs on every render.
  if (!m_target || m_target->width() != w || m_target->height() != h) {
    m_target = engine::RenderTarget::Create(w, h, 24);
    // Scaled up by whole texels: the cheapest road, and at half size the steps are two screen pixels wide.
    m_target->SetFilterMode(engine::FilterMode::Point);
  }
  cam->targetTexture = m_target;
}

void RoomCameraView::OnPreRender(engine::Camera* camera) {
  // The signal is raised for other cameras too, so the owner is compared before anything is
  // resized.
  if (camera && camera->sceneObject() == sceneObject()) Fit();
}

void RoomCameraView::OnPostRender(engine::Camera* camera) {
  if (!camera || camera->sceneObject() != sceneObject() || !m_target) return;
  engine::Graphics::Blit(m_target, nullptr);
}
