#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/vector.h"

namespace engine {

// Sets its canvas's scale factor. Constant: `scale_factor`. Scale with screen size: reference 1080x1920 and a match m
// between width (0) and height (1): factor = 2^((1 - m) log2(W / ref.x) + m log2(H / ref.y)).
class CanvasScaler final : public Behaviour {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
  ScaleMode mode = ScaleMode::ScaleWithScreenSize;
  float scale_factor = 1.f;
  Vector2 reference_resolution{1080.f, 1920.f};
  float match_width_or_height = 0.f;

  static float FactorFor(int width, int height, Vector2 reference, float match);
  // Applies to the canvas on this object; the canvas pass calls it each frame.
  void apply(int width, int height);
};

}  // namespace engine
