/*
 * Keeps a box as its centre and half its size, while the constructor and size() deal in full
 * sizes. A transformed box is rebuilt from its eight moved corners, so under a rotation it can
 * grow.
 */
#pragma once

#include <algorithm>

#include "engine/core/math.h"

namespace engine {

// An axis-aligned box.
struct Bounds {
  Vector3 center;
  Vector3 extents;  // half the size

  Bounds() = default;
  Bounds(Vector3 c, Vector3 size) : center(c), extents(size * 0.5f) {}

  Vector3 min() const { return center - extents; }
  Vector3 max() const { return center + extents; }
  Vector3 size() const { return extents * 2.0f; }

  static Bounds FromMinMax(Vector3 lo, Vector3 hi) { return Bounds((lo + hi) * 0.5f, hi - lo); }
  // The world box around this local box under a matrix.
  Bounds Transformed(const Matrix4x4& m) const {
    Vector3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
    for (int i = 0; i < 8; ++i) {
      // Bits 0, 1 and 2 of i pick max for x, y and z: 5 gives (max, min, max).
      const Vector3 c{(i & 1) ? max().x : min().x, (i & 2) ? max().y : min().y, (i & 4) ? max().z : min().z};
      const Vector3 p = m.MultiplyPoint3x4(c);
      lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
      hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    return FromMinMax(lo, hi);
  }
};

}  // namespace engine
