/*
 * Extends the four sides of a widget to the screen border. CalculateTweenLines projects the
 * corners to the screen, intersects each side with two candidate border edges through
 * CalculateNearestIntersection, takes the hit back to world space and names its edge with
 * GetEdgePointType. A LineInfo can then use that edge and its own width to push its end past the
 * border.
 */
#include "ui/LV_AnimateTool.h"

#include <cmath>
#include <limits>

#include "engine/render/camera.h"
#include "engine/render/render_target.h"
#include "ui/LV_UICalculator.h"
#include "ui/RoundHalfToEven.h"

using engine::Vector2;
using engine::Vector3;

namespace {
constexpr float kShortestDirection = 0.00001f;
}

Vector3 LV_AnimateTool::LineInfo::CalculateBetterEdgePoint_world() const {
  const Vector3 d = point2_edge_world - point1_widget_world;
  float extension = 0.f;
  // The steeper the line meets the edge's normal, the further it must go. With width 10 and d =
  // (4, 3, 0) on the right edge the extension is 5 x 0.75 = 3.75, which moves the point by (3,
  // 2.25). A zero divisor, or no edge at all, gives no extension.
  if (edgeType == kEdgeLeft || edgeType == kEdgeRight) {
    extension = d.x == 0.f ? 0.f : width * 0.5f * std::fabs(d.y / d.x);
  } else if (edgeType == kEdgeTop || edgeType == kEdgeBottom) {
    extension = d.y == 0.f ? 0.f : width * 0.5f * std::fabs(d.x / d.y);
  }
  const float length = d.Magnitude();
  // When both points all but coincide there is no usable direction, so the division by the length
  // is skipped.
  const Vector3 direction = length <= kShortestDirection ? Vector3{} : d * (1.f / length);
  return point2_edge_world + direction * extension;
}

bool LV_AnimateTool::CalculateNearestIntersection(Vector2 src_point1, Vector2 src_point2, Vector2 check_line1_point1,
                                                  Vector2 check_line1_point2, Vector2 check_line2_point1,
                                                  Vector2 check_line2_point2, Vector2& intersectResult,
                                                  Vector2 check_dist_point) {
  intersectResult = {0.f, 0.f};
  Vector2 first, second;
  const bool hasFirst =
      LV_UICalculator::CalculateIntersection(src_point1, src_point2, check_line1_point1, check_line1_point2, first);
  const bool hasSecond =
      LV_UICalculator::CalculateIntersection(src_point1, src_point2, check_line2_point1, check_line2_point2, second);
  if (!hasFirst && !hasSecond) return false;
  // A missing hit counts as infinitely far, so one comparison also covers the case of a single
  // hit. Squared distances are enough for it, as they order the same way.
  constexpr float kMissing = std::numeric_limits<float>::infinity();
  const float firstDistance = hasFirst ? (first - check_dist_point).SqrMagnitude() : kMissing;
  const float secondDistance = hasSecond ? (second - check_dist_point).SqrMagnitude() : kMissing;
  intersectResult = firstDistance < secondDistance ? first : second;
  return true;
}

int LV_AnimateTool::GetEdgePointType(Vector2 p, int screenWidth, int screenHeight) {
  // A computed hit may land a fraction off the border; rounding 1079.9998 to 1080 lets the exact
  // comparisons below match.
  const double x = RoundHalfToEven(p.x);
  const double y = RoundHalfToEven(p.y);
  if (x == 0.0) return kEdgeLeft;
  if (x == screenWidth) return kEdgeRight;
  if (y == 0.0) return kEdgeBottom;
  if (y == screenHeight) return kEdgeTop;
  return kEdgeNone;
}

int LV_AnimateTool::GetEdgePointType(Vector2 p) {
  return GetEdgePointType(p, engine::ScreenTarget::width(), engine::ScreenTarget::height());
}

std::optional<std::array<LV_AnimateTool::LineInfo, 4>> LV_AnimateTool::CalculateTweenLines(
    const engine::Camera* camera, Vector3 bottom_left_world, Vector3 top_left_world, Vector3 top_right_world,
    Vector3 bottom_right_world, float lineWidth) {
  if (!camera) return std::nullopt;
  const float w = static_cast<float>(engine::ScreenTarget::width());
  const float h = static_cast<float>(engine::ScreenTarget::height());
  const Vector3 cornersWorld[4] = {bottom_left_world, top_left_world, top_right_world, bottom_right_world};
  Vector2 cornersScreen[4];
  for (int i = 0; i < 4; ++i) cornersScreen[i] = Vector2(camera->WorldToScreenPoint(cornersWorld[i]));

  struct Edge {
    Vector2 a, b;
  };
  const Edge top{{0, h}, {w, h}}, right{{w, h}, {w, 0}}, bottom{{0, 0}, {w, 0}};
  const Edge leftDown{{0, h}, {0, 0}}, leftUp{{0, 0}, {0, h}};
  // Per line: the two screen edges it may leave by, in the order they are tested.
  const Edge tested[4][2] = {{top, leftDown}, {top, right}, {right, bottom}, {bottom, leftUp}};

  std::array<LineInfo, 4> lines;
  for (int i = 0; i < 4; ++i) {
    const int next = (i + 1) % 4;
    Vector2 hit;
    LineInfo& line = lines[static_cast<size_t>(i)];
    // The distance is measured from the corner the side runs through. A slanted side may meet both
    // candidate edges, and the nearer hit is the one wanted.
    line.isValid = CalculateNearestIntersection(cornersScreen[i], cornersScreen[next], tested[i][0].a, tested[i][0].b,
                                                tested[i][1].a, tested[i][1].b, hit, cornersScreen[next]);
    line.point1_widget_world = cornersWorld[i];
    line.point2_edge_world = camera->ScreenToWorldPoint({hit.x, hit.y, 0.f});
    line.width = lineWidth;
    // A line that meets neither edge is still filled in, from the (0, 0) left in hit, and even
    // gets kEdgeLeft. Check isValid before using its end point or edge.
    line.edgeType = GetEdgePointType(hit, static_cast<int>(w), static_cast<int>(h));
  }
  return lines;
}
