/*
 * Turns a screen size into a scale factor for a root canvas, blending the width and height ratios
 * in log space.
 */
#include "engine/canvas/canvas_scaler.h"

#include <algorithm>
#include <cmath>

#include "engine/canvas/canvas.h"

namespace engine {

float CanvasScaler::FactorFor(int width, int height, Vector2 reference, float match) {
  if (width <= 0 || height <= 0 || reference.x <= 0 || reference.y <= 0) return 1.f;
  const float m = std::clamp(match, 0.f, 1.f);
  const float lw = std::log2(static_cast<float>(width) / reference.x);
  const float lh = std::log2(static_cast<float>(height) / reference.y);
  // With reference 1080x1920, a 2160x1920 screen and match 0.5, lw = 1 and lh = 0, so the factor
  // is 2^0.5, about 1.41.
  return std::pow(2.f, (1.f - m) * lw + m * lh);
}

void CanvasScaler::apply(int width, int height) {
  Canvas* canvas = GetComponent<Canvas>();
  if (!canvas || !canvas->is_root()) return;
  canvas->set_scale_factor(mode == ScaleMode::ConstantPixelSize
                               ? scale_factor
                               : FactorFor(width, height, reference_resolution, match_width_or_height));
}

}  // namespace engine
