#pragma once

#include "engine/core/vector.h"

// Plane geometry for the UI guide lines.
class LV_UICalculator {
 public:
  // Where the infinite line through a1 and a2 meets the infinite line through b1 and b2. False (and `point` at the
  // origin) for parallel or identical lines, two vertical ones included; a line whose two points coincide counts as
  // vertical.
  [[nodiscard]] static bool CalculateIntersection(engine::Vector2 a1, engine::Vector2 a2, engine::Vector2 b1,
                                                  engine::Vector2 b2, engine::Vector2& point);
};
