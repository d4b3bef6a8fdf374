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
  // One fixed step of dt seconds (scaled time), after the fixed-update hooks:
  //   integrate non-kinematic bodies (gravity -9.81 on y, velocity, angular velocity, constraints) ->
  //   push them out of the other solid colliders (minimum translation, at most 4 passes; the velocity into the
  //   contact is removed, so a wall stops a body moved into it) -> trigger pairs -> callbacks.
  // A pair touches when one of its colliders is a trigger, one has a body, the layers collide and the shapes overlap.
  // Pairs that stopped touching exit before new ones enter (in pair creation order), so leaving one box and entering
  // the next in one step reaches listeners in that order. A disabled, deactivated or destroyed collider ends its pairs
  // with an exit at the next step.
  static void Step(float dt);
  // World reset: the matrix back to all on, no trigger pairs.
  static void Reset();
};

// Runs Physics::Step in the frame loop's physics slot and resets layers and pairs with the world, once per process.
void RegisterPhysicsModule();

}  // namespace engine
