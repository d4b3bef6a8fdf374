#pragma once

#include <limits>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/physics/ray.h"
#include "engine/physics/shapes.h"

namespace engine {

class Collider;
class Rigidbody;

// Components that want trigger callbacks derive from this too (a component of either object of the pair, or of the
// owning body's object). `other` is null when the other collider was destroyed before the exit was delivered.
class TriggerListener {
 public:
  virtual ~TriggerListener() = default;
  virtual void OnTriggerEnter(Collider* /*other*/) {}
  virtual void OnTriggerExit(Collider* /*other*/) {}
};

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
  // The shape in world space as the object is placed now.
  virtual shapes::Shape WorldShape() = 0;
  // The nearest body on this object or above it, if any.
  Rigidbody* attachedRigidbody() const;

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
  shapes::Shape WorldShape() override;
  // The size, filled in from the mesh or (1, 1, 1) if it was never given.
  Vector3 resolvedSize();
};

// A sphere: `center` in local space, `radius` scaled by the largest |scale| axis.
class SphereCollider final : public Collider {
 public:
  Vector3 center;
  float radius = 0.5f;

  bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) override;
  shapes::Shape WorldShape() override;
};

// A capsule along local axis `direction` (0 x, 1 y, 2 z): `height` end to end including the caps.
class CapsuleCollider final : public Collider {
 public:
  Vector3 center;
  float radius = 0.5f;
  float height = 2;
  int direction = 1;

  bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) override;
  shapes::Shape WorldShape() override;
};

}  // namespace engine
