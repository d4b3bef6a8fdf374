#include "engine/physics/collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/render/renderer.h"

namespace engine {
namespace {

std::vector<Collider*>& Registry() {
  static std::vector<Collider*> all;
  return all;
}

}  // namespace

SceneObject* RaycastHit::sceneObject() const { return collider ? collider->sceneObject() : nullptr; }
Transform* RaycastHit::transform() const { return collider ? collider->transform() : nullptr; }

Collider::Collider() { Registry().push_back(this); }
Collider::~Collider() { std::erase(Registry(), this); }

const std::vector<Collider*>& Collider::All() { return Registry(); }

bool Collider::Participates() const {
  return IsAlive() && !IsPendingDestroy() && IsActiveAndEnabled();
}

void BoxCollider::Awake() { resolvedSize(); }

Vector3 BoxCollider::resolvedSize() {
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
  const Vector3 d = toLocal.MultiplyVector(ray.direction);
  const float lo[3] = {center.x - s.x * 0.5f, center.y - s.y * 0.5f, center.z - s.z * 0.5f};
  const float hi[3] = {center.x + s.x * 0.5f, center.y + s.y * 0.5f, center.z + s.z * 0.5f};
  const float oo[3] = {o.x, o.y, o.z}, dd[3] = {d.x, d.y, d.z};
  float tNear = -std::numeric_limits<float>::infinity(), tFar = std::numeric_limits<float>::infinity();
  int axis = -1;
  float sign = 0;
  for (int i = 0; i < 3; ++i) {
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

}  // namespace engine
