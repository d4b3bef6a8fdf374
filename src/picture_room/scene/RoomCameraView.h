#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/scoped_connection.h"
#include "engine/render/camera.h"
#include "engine/render/render_target.h"

// Draws the walker's camera at a fraction of the screen's size and scales it up onto the screen before the UI draws
// over it: the room's 3D pass is the frame's largest cost on the CPU renderer, and at half size it costs a quarter,
// while the HUD above it stays at full resolution. The target follows the screen's size.
class RoomCameraView : public engine::Behaviour {
 public:
  float renderScale = 0.5f;

  void Awake() override;
  void OnDestroy() override;

 private:
  void Fit();
  void OnPreRender(engine::Camera* camera);
  void OnPostRender(engine::Camera* camera);

  engine::RenderTargetPtr m_target;
  engine::ScopedConnection m_pre, m_post;
};
