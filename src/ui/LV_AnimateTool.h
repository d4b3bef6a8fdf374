#pragma once

#include <array>
#include <optional>

#include "engine/core/vector.h"

namespace engine {
class Camera;
}

// Guide lines that run from a widget's corners along its sides out to the screen border.
class LV_AnimateTool {
 public:
  // Screen edge a line ends on.
  static constexpr int kEdgeNone = 0;
  static constexpr int kEdgeTop = 1;
  static constexpr int kEdgeBottom = 2;
  static constexpr int kEdgeLeft = 3;
  static constexpr int kEdgeRight = 4;

  struct LineInfo {
    bool isValid = false;
    engine::Vector3 point1_widget_world;  // the corner the line starts from
    engine::Vector3 point2_edge_world;    // where it meets the screen border
    float width = 0.f;
    int edgeType = kEdgeNone;

    // The edge point pushed on along the line by half the line's width, projected onto the edge's axis, so that a
    // line of that width reaches fully past the border.
    engine::Vector3 CalculateBetterEdgePoint_world() const;
  };

  // Lines 0..3 start at bottom left, top left, top right and bottom right and follow the side through the next corner
  // clockwise. Nothing without a camera.
  static std::optional<std::array<LineInfo, 4>> CalculateTweenLines(
      const engine::Camera* uiCurrentCamera, engine::Vector3 bottom_left_world, engine::Vector3 top_left_world,
      engine::Vector3 top_right_world, engine::Vector3 bottom_right_world, float lineWidth);
  // The source line's intersection with either check line that lies nearer `check_dist_point` (the second on a tie);
  // false, with the origin, when it meets neither.
  [[nodiscard]] static bool CalculateNearestIntersection(
      engine::Vector2 src_point1, engine::Vector2 src_point2, engine::Vector2 check_line1_point1,
      engine::Vector2 check_line1_point2, engine::Vector2 check_line2_point1, engine::Vector2 check_line2_point2,
      engine::Vector2& intersectResult, engine::Vector2 check_dist_point);
  // Which screen edge a screen point lies on, after rounding it to whole pixels (halves to even); left and right
  // win over bottom and top.
  static int GetEdgePointType(engine::Vector2 screenEdgePoint);
  static int GetEdgePointType(engine::Vector2 screenEdgePoint, int screenWidth, int screenHeight);
};
