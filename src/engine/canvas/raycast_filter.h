#pragma once

#include "engine/core/vector.h"

namespace engine {

// A component beside a graphic that narrows where the graphic takes pointer hits (a veil with a clear opening):
// the raycast asks every one on the graphic's object after the rect and the graphic's own test.
class RaycastFilter {
 public:
  virtual ~RaycastFilter() = default;
  virtual bool IsRaycastLocationValid(Vector2 screenPoint) const = 0;
};

}  // namespace engine
