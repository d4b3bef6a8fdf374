#pragma once

#include <cstdlib>

#include "engine/render/color.h"

struct LV_DrawColorTool {
  // Each of R, G and B differs by at most diff; alpha is ignored.
  static bool IsSameRGB(engine::Color32 a, engine::Color32 b, int diff) {
    return std::abs(a.r - b.r) <= diff && std::abs(a.g - b.g) <= diff && std::abs(a.b - b.b) <= diff;
  }
};
