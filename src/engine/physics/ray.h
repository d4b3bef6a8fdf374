#pragma once

#include <cmath>

#include "engine/core/vector.h"

namespace engine {

// A half-line from `origin` along the unit `direction`.
struct Ray {
  Vector3 origin;
  Vector3 direction{0, 0, 1};

  Ray() = default;
  Ray(Vector3 o, Vector3 d) : origin(o), direction(d.Normalized()) {}
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

// The plane of points p with Dot(normal, p) + distance = 0.
struct Plane {
  Vector3 normal{0, 0, -1};
  float distance = 0;

  Plane() = default;
  Plane(Vector3 inNormal, Vector3 inPoint) : normal(inNormal.Normalized()), distance(-Vector3::Dot(normal, inPoint)) {}

  // False when the ray is parallel to the plane or the plane lies behind its origin; `enter` is the distance along
  // the ray (0 when parallel).
  bool Raycast(const Ray& ray, float& enter) const {
    const float along = Vector3::Dot(ray.direction, normal);
    const float from = -Vector3::Dot(ray.origin, normal) - distance;
    if (std::fabs(along) < 1e-7f) {
      enter = 0;
      return false;
    }
    enter = from / along;
    return enter > 0;
  }
};

}  // namespace engine
