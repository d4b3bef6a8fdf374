#pragma once

#include "engine/render/color.h"

// An HSV colour; every field is kept within 0..1 (hue as a fraction of the full circle).
struct LVHSVCol {
  float H = 0, S = 0, V = 0, colorAddition = 0;

  LVHSVCol() = default;
  LVHSVCol(float h, float s, float v);
  LVHSVCol(float h, float s, float v, float addition);
  explicit LVHSVCol(const engine::Color& colour);

  // Alpha 1; colorAddition takes no part.
  engine::Color ToColor() const;
  static LVHSVCol Lerp(const LVHSVCol& a, const LVHSVCol& b, float t);
};
