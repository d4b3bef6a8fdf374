#pragma once

#include <limits>

#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/physics/ray.h"

namespace engine {

class Physics {
 public:
  // The nearest collider the ray hits within maxDistance: enabled, active in the hierarchy, its object's layer in
  // `layerMask`, triggers only when `hitTriggers`. Ties go to the older collider. World transforms are read as they
  // are now, so an object moved this frame is hit where it is.
  static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = std::numeric_limits<float>::infinity(),
                      int layerMask = Layers::kDefaultRaycastLayers, bool hitTriggers = true);

  // The symmetric layer collision matrix (all pairs collide at start).
  static void IgnoreLayerCollision(int a, int b, bool ignore = true);
  static bool GetIgnoreLayerCollision(int a, int b);
  // World reset: the matrix back to all on.
  static void Reset();
};

}  // namespace engine
