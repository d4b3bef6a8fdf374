#pragma once

#include <optional>

#include "engine/core/vector.h"

namespace engine {

class Camera;
class RectTransform;

// Conversions between the screen (pixels, origin bottom-left) and UI rects. With no camera (overlay canvases) a
// world unit is a pixel; with a camera the screen point's ray is intersected with the rect's plane.
class RectTransformUtility {
 public:
  // The world point in the rect's plane under a screen point; none when the ray misses the plane.
  static std::optional<Vector3> ScreenPointToWorldPointInRectangle(const RectTransform& rt, Vector2 screen,
                                                                   const Camera* camera = nullptr);
  // The same in the rect's local space (its pivot at the origin).
  static std::optional<Vector2> ScreenPointToLocalPointInRectangle(const RectTransform& rt, Vector2 screen,
                                                                   const Camera* camera = nullptr);
  static Vector2 WorldToScreenPoint(const Camera* camera, Vector3 world);
  static bool RectangleContainsScreenPoint(const RectTransform& rt, Vector2 screen, const Camera* camera = nullptr);
  // A world point as a local point of the root canvas of `rt` (for effects that work in canvas space).
  static Vector3 WorldToRootCanvasLocal(const RectTransform& rt, Vector3 world);
};

}  // namespace engine
