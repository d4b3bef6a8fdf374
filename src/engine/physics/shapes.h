#pragma once

// World-space shapes of the colliders and the overlap tests between them (internal to physics).
#include "engine/core/math.h"

namespace engine::shapes {

struct Box {
  Vector3 center;
  Vector3 axis[3];  // unit axes
  float half[3];
};

// A sphere is a capsule whose segment has no length.
struct Capsule {
  Vector3 a, b;
  float radius;
};

struct Shape {
  bool isBox = false;
  Box box;
  Capsule capsule;
};

// Whether the shapes overlap (touching counts); `push` is the smallest translation of `first` that separates them.
bool Overlap(const Shape& first, const Shape& second, Vector3* push);

Vector3 ClosestPointOnBox(const Box& box, Vector3 p);
Vector3 ClosestPointOnSegment(Vector3 a, Vector3 b, Vector3 p);

}  // namespace engine::shapes
