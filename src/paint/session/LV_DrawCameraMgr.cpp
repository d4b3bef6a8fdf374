/*
 * Widens the orthographic view on narrow screens. Awake adapts the size before Start records it,
 * so the initial size already includes the factor.
 */
#include "paint/session/LV_DrawCameraMgr.h"

#include "engine/core/scene_object.h"
#include "engine/render/render_target.h"

// Compares aspect ratios: 1080 x 1920 on a 1080 x 2400 screen gives 0.5625 / 0.45 = 1.25. Sizes
// that would divide by zero give 1.
float LV_DrawCameraMgr::AdaptFactor(int designWidth, int designHeight, int screenWidth, int screenHeight) {
  if (designHeight <= 0 || screenWidth <= 0 || screenHeight <= 0) return 1;
  const float design = static_cast<float>(designWidth) / static_cast<float>(designHeight);
  const float screen = static_cast<float>(screenWidth) / static_cast<float>(screenHeight);
  return design > screen ? design / screen : 1.0f;
}

void LV_DrawCameraMgr::Awake() {
  m_Camera = sceneObject()->GetComponent<engine::Camera>();
  AdaptScreen();
}

void LV_DrawCameraMgr::AdaptScreen() {
  if (!m_Camera) return;
  m_Camera->orthographicSize *=
      AdaptFactor(designWidth, designHeight, engine::ScreenTarget::width(), engine::ScreenTarget::height());
}

void LV_DrawCameraMgr::Start() {
  if (m_Camera) m_InitialSize = m_Camera->orthographicSize;
}
