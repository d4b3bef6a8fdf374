/*
 * Sizes the replay's render target from the picture and recreates it only when the size changes or
 * the target is no longer alive.
 */
#include "paint/replay/LV_DrawPlaybackRT.h"

#include <algorithm>
#include <cmath>

// 1080 x 1920 gives 540 x 960; 4 x 5 gives 2 x 2, as 2.5 rounds to even. A width of 1 halves to 0,
// so both sides end up at 1.
void LV_DrawPlaybackRT::TargetSize(int paintWidth, int paintHeight, int& width, int& height) {
  width = paintWidth / 2;
  const float h = paintWidth == 0
                      ? 0.0f
                      : static_cast<float>(paintHeight) / static_cast<float>(paintWidth) * static_cast<float>(width);
  height = static_cast<int>(std::nearbyint(h));  // the default rounding mode: halves to even
  width = std::max(width, 1);
  height = std::max(height, 1);
}

void LV_DrawPlaybackRT::Prepare(int paintWidth, int paintHeight) {
  int width = 0, height = 0;
  TargetSize(paintWidth, paintHeight, width, height);
  if (m_RT && m_RT->alive() && m_RT->width() == width && m_RT->height() == height) return;
  Destroy();
  m_RT = engine::RenderTarget::Create(width, height, 0, engine::TextureFormat::ARGB32, "playbackRT");
  if (m_RT) {
    m_RT->SetFilterMode(engine::FilterMode::Bilinear);
    m_RT->SetWrapMode(engine::WrapMode::Clamp);
  }
}

void LV_DrawPlaybackRT::Destroy() { engine::DestroyTarget(m_RT); }
