#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

enum RigidbodyConstraints : int {
  None = 0,
  FreezePositionX = 2,
  FreezePositionY = 4,
  FreezePositionZ = 8,
  FreezeRotationX = 16,
  FreezeRotationY = 32,
  FreezeRotationZ = 64,
  FreezePosition = 14,
  FreezeRotation = 112,
  FreezeAll = 126,
};

// A body moved by the physics step: gravity (-9.81 on y) and velocity integrate non-kinematic bodies, which are then
// pushed out of other solid colliders (the velocity into the contact removed). It owns the colliders on its object
// and below it that have no nearer body.
class Rigidbody final : public Component {
 public:
  Rigidbody();
  ~Rigidbody() override;

  Vector3 velocity;
  Vector3 angularVelocity;  // radians per second, world axes
  bool isKinematic = false;
  bool useGravity = true;
  int constraints = RigidbodyConstraints::None;
  float mass = 1;

  static const std::vector<Rigidbody*>& All();
};

}  // namespace engine
