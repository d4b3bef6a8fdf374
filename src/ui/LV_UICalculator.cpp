/*
 * Finds where two lines cross from their slopes, treating vertical lines separately because their
 * slope would divide by zero.
 */
#include "ui/LV_UICalculator.h"

bool LV_UICalculator::CalculateIntersection(engine::Vector2 a1, engine::Vector2 a2, engine::Vector2 b1,
                                            engine::Vector2 b2, engine::Vector2& point) {
  point = {0.f, 0.f};
  const float x1 = a1.x, y1 = a1.y, x2 = a2.x, y2 = a2.y;
  const float x3 = b1.x, y3 = b1.y, x4 = b2.x, y4 = b2.y;
  const bool firstVertical = x1 == x2;
  const bool secondVertical = x3 == x4;
  if (firstVertical && secondVertical) return false;
  if (!firstVertical && !secondVertical) {
    const float k1 = (y2 - y1) / (x2 - x1);
    const float k2 = (y4 - y3) / (x4 - x3);
    if (k1 == k2) return false;
    // For (0,0)-(2,2) and (0,4)-(4,0) the slopes are 1 and -1, so x = 4 / 2 = 2 and y = 2.
    const float x = (y3 + x1 * k1 - x3 * k2 - y1) / (k1 - k2);
    point = {x, y1 + k1 * x - x1 * k1};
    return true;
  }
  if (!firstVertical) {
    const float k1 = (y2 - y1) / (x2 - x1);
    point = {x3, y1 - (x1 - x3) * k1};
    return true;
  }
  const float k2 = (y4 - y3) / (x4 - x3);
  point = {x1, y3 - (x3 - x1) * k2};
  return true;
}
