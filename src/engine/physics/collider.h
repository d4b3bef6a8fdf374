#pragma once

#include <limits>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/physics/ray.h"

namespace engine {

class Collider;

struct RaycastHit {
  Vector3 point;
  Vector3 normal;
  float distance = 0;
  Collider* collider = nullptr;
  SceneObject* sceneObject() const;
  Transform* transform() const;
};

// A shape that ray casts hit, in its object's current world transform. Colliders exist in creation order (ties of a
// ray cast go to the older one).
class Collider : public Behaviour {
 public:
  ~Collider() override;
  bool isTrigger = false;

  // Whether a ray cast may consider it: enabled, active in the hierarchy, not being destroyed.
  bool Participates() const;
  // The hit of a ray in world space within maxDistance; a ray that starts inside the shape misses it.
  virtual bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) = 0;

  static const std::vector<Collider*>& All();

 protected:
  Collider();
};

// An oriented box: `center` and `size` in the object's local space. A box whose size was not given takes the local
// bounds of the object's mesh when it wakes (the picture quad gives (1, 1, 0)), else (1, 1, 1). A zero axis leaves a
// rectangle that rays still hit.
class BoxCollider final : public Collider {
 public:
  Vector3 center;
  Vector3 size{std::numeric_limits<float>::quiet_NaN(), 0, 0};

  void Awake() override;
  bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) override;
  // The size, filled in from the mesh or (1, 1, 1) if it was never given.
  Vector3 resolvedSize();
};

}  // namespace engine
