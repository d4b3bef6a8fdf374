/*
 * Gives box, sphere and capsule colliders their ray tests and world-space shapes. Construction
 * adds a collider to one shared registry and destruction erases it without disturbing the rest, so
 * All() keeps creation order. Spheres and capsules cast rays against their own WorldShape(), while
 * the box casts in local space. Both kinds of query read the transform at the time of the call;
 * only a box's mesh-derived center and size are settled once and kept.
 */
#include "engine/physics/collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/renderer.h"

namespace engine {
namespace {

std::vector<Collider*>& Registry() {
  static std::vector<Collider*> all;
  return all;
}

// A sphere cannot be stretched, so the largest axis decides: scale (1, -3, 2) gives 3.
float MaxAbsScale(const Transform& t) {
  const Vector3 s = t.lossyScale();
  return std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
}

// The nearest t >= 0 where the ray meets the sphere (c, r); false when it misses or starts inside.
bool RaySphere(const Ray& ray, Vector3 c, float r, float& t) {
  const Vector3 m = ray.origin - c;
  // With a unit direction the quadratic is t^2 + 2bt + cc = 0. From (0, 0, -5) along +z at a unit
  // sphere on the origin, b = -5, cc = 24 and disc = 1, so t = 5 - 1 = 4.
  const float b = Vector3::Dot(m, ray.direction), cc = Vector3::Dot(m, m) - r * r;
  if (cc < 0) return false;  // inside
  const float disc = b * b - cc;
  // For an origin outside the sphere, b > 0 means the ray points away from it.
  if (b > 0 || disc < 0) return false;
  t = -b - std::sqrt(disc);
  return true;
}

}  // namespace

Rigidbody* Collider::attachedRigidbody() const {
  SceneObject* obj = sceneObject();
  return obj ? obj->GetComponentInParent<Rigidbody>() : nullptr;
}

SceneObject* RaycastHit::sceneObject() const { return collider ? collider->sceneObject() : nullptr; }
Transform* RaycastHit::transform() const { return collider ? collider->transform() : nullptr; }

Collider::Collider() { Registry().push_back(this); }
Collider::~Collider() { std::erase(Registry(), this); }

// This is the live list, so a caller that may create or destroy colliders while looping must copy
// it first.
const std::vector<Collider*>& Collider::All() { return Registry(); }

bool Collider::Participates() const { return IsAlive() && !IsPendingDestroy() && IsActiveAndEnabled(); }

// Called for its side effect: the mesh bounds are taken now, so a mesh swapped in later changes
// nothing.
void BoxCollider::Awake() { resolvedSize(); }

Vector3 BoxCollider::resolvedSize() {
  // NaN in size.x marks a size never given; a given size leaves center alone too.
  if (!std::isnan(size.x)) return size;
  size = Vector3::One();
  if (SceneObject* obj = sceneObject()) {
    if (auto* r = obj->GetComponent<MeshRenderer>(); r && r->mesh) {
      center = r->mesh->bounds().center;
      size = r->mesh->bounds().size();
    }
  }
  return size;
}

bool BoxCollider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) {
  const Vector3 s = resolvedSize();
  Transform* t = transform();
  if (!t) return false;
  // The slab test in the box's local space: an affine map keeps the ray parameter, so t stays a world distance.
  const Matrix4x4 toLocal = t->worldToLocalMatrix();
  const Vector3 o = toLocal.MultiplyPoint3x4(ray.origin);
  // Do not normalize d, or t stops being a world distance. At scale 2, a ray from z = -3 along +z
  // gives o.z = -1.5 and d.z = 0.5, so the face at local -0.5 is met at t = 2.
  const Vector3 d = toLocal.MultiplyVector(ray.direction);
  const float lo[3] = {center.x - s.x * 0.5f, center.y - s.y * 0.5f, center.z - s.z * 0.5f};
  const float hi[3] = {center.x + s.x * 0.5f, center.y + s.y * 0.5f, center.z + s.z * 0.5f};
  const float oo[3] = {o.x, o.y, o.z}, dd[3] = {d.x, d.y, d.z};
  float tNear = -std::numeric_limits<float>::infinity(), tFar = std::numeric_limits<float>::infinity();
  int axis = -1;
  float sign = 0;
  for (int i = 0; i < 3; ++i) {
    // Parallel to these faces, the ray would divide by zero; it passes only if it starts between
    // them.
    if (dd[i] == 0) {
      if (oo[i] < lo[i] || oo[i] > hi[i]) return false;
      continue;
    }
    float t0 = (lo[i] - oo[i]) / dd[i], t1 = (hi[i] - oo[i]) / dd[i];
    float faceSign = -1;  // entering through the low face
    if (t0 > t1) {
      std::swap(t0, t1);
      faceSign = 1;
    }
    if (t0 > tNear) {
      tNear = t0;
      axis = i;
      sign = faceSign;
    }
    tFar = std::min(tFar, t1);
    // The strict comparison lets a zero-thickness axis, where both values are equal, still be hit.
    if (tNear > tFar) return false;
  }
  // Starting inside (or past) the box misses it.
  if (axis < 0 || tNear < 0 || tNear > maxDistance) return false;
  Vector3 n;
  (axis == 0 ? n.x : axis == 1 ? n.y : n.z) = sign;
  hit.distance = tNear;
  hit.point = ray.GetPoint(tNear);
  hit.normal = t->TransformDirection(n).Normalized();
  hit.collider = this;
  return true;
}

shapes::Shape BoxCollider::WorldShape() {
  const Vector3 s = resolvedSize();
  const Transform* t = transform();
  const Vector3 scale = t->lossyScale();
  shapes::Shape shape;
  shape.isBox = true;
  shape.box.center = t->TransformPoint(center);
  shape.box.axis[0] = t->right(), shape.box.axis[1] = t->up(), shape.box.axis[2] = t->forward();
  // fabs keeps extents positive on mirrored objects: size 2 at scale -3 gives 3.
  shape.box.half[0] = std::fabs(s.x * scale.x) * 0.5f;
  shape.box.half[1] = std::fabs(s.y * scale.y) * 0.5f;
  shape.box.half[2] = std::fabs(s.z * scale.z) * 0.5f;
  return shape;
}

shapes::Shape SphereCollider::WorldShape() {
  shapes::Shape shape;
  shape.capsule.a = shape.capsule.b = transform()->TransformPoint(center);
  shape.capsule.radius = radius * MaxAbsScale(*transform());
  return shape;
}

bool SphereCollider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) {
  const shapes::Shape s = WorldShape();
  float t = 0;
  if (!RaySphere(ray, s.capsule.a, s.capsule.radius, t) || t > maxDistance) return false;
  hit.distance = t;
  hit.point = ray.GetPoint(t);
  hit.normal = (hit.point - s.capsule.a).Normalized();
  hit.collider = this;
  return true;
}

shapes::Shape CapsuleCollider::WorldShape() {
  const Transform* t = transform();
  const float scale = MaxAbsScale(*t);
  const Vector3 ls = t->lossyScale();
  const float along = std::fabs(direction == 0 ? ls.x : direction == 2 ? ls.z : ls.y);
  shapes::Shape shape;
  shape.capsule.radius = radius * scale;
  // The caps are part of the height: height 2 and radius 0.5 at scale 1 leave a half segment of
  // 0.5. When the radius outgrows the half height, the capsule becomes a sphere.
  const float halfSegment = std::max(0.0f, height * along * 0.5f - shape.capsule.radius);
  const Vector3 axis = direction == 0 ? t->right() : direction == 2 ? t->forward() : t->up();
  const Vector3 c = t->TransformPoint(center);
  shape.capsule.a = c - axis * halfSegment;
  shape.capsule.b = c + axis * halfSegment;
  return shape;
}

bool CapsuleCollider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) {
  const shapes::Capsule c = WorldShape().capsule;
  const float r = c.radius;
  const Vector3 onAxis = shapes::ClosestPointOnSegment(c.a, c.b, ray.origin);
  if ((ray.origin - onAxis).SqrMagnitude() < r * r) return false;  // starts inside
  float best = std::numeric_limits<float>::infinity();
  float t = 0;
  if (RaySphere(ray, c.a, r, t)) best = std::min(best, t);
  if (RaySphere(ray, c.b, r, t)) best = std::min(best, t);
  const Vector3 axisVec = c.b - c.a;
  const float len = axisVec.Magnitude();
  if (len > 1e-6f) {
    const Vector3 n = axisVec / len, m = ray.origin - c.a;
    // Dropping the parts along the axis reduces the cylinder to a circle test.
    const Vector3 dPerp = ray.direction - n * Vector3::Dot(ray.direction, n), mPerp = m - n * Vector3::Dot(m, n);
    const float a = Vector3::Dot(dPerp, dPerp), b = 2 * Vector3::Dot(mPerp, dPerp);
    const float cc = Vector3::Dot(mPerp, mPerp) - r * r, disc = b * b - 4 * a * cc;
    if (a > 1e-12f && disc >= 0) {
      const float tc = (-b - std::sqrt(disc)) / (2 * a);
      // s is the hit's position along the segment; beyond 0..len there is no cylinder wall, only
      // the end spheres.
      const float s = Vector3::Dot(m + ray.direction * tc, n);
      if (tc >= 0 && s >= 0 && s <= len) best = std::min(best, tc);
    }
  }
  if (!(best <= maxDistance)) return false;
  hit.distance = best;
  hit.point = ray.GetPoint(best);
  hit.normal = (hit.point - shapes::ClosestPointOnSegment(c.a, c.b, hit.point)).Normalized();
  hit.collider = this;
  return true;
}

}  // namespace engine
