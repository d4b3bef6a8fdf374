/*
 * Gives float constants and stateless helpers for interpolation and comparison.
 */
#pragma once

// The engine's math types in one include: Vector2/3/4, Quaternion, Matrix4x4 and small float helpers.
#include <algorithm>
#include <cmath>

#include "engine/core/matrix4x4.h"
#include "engine/core/quaternion.h"
#include "engine/core/vector.h"

namespace engine::mathf {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.f;
inline constexpr float kRad2Deg = 180.f / kPi;

inline float Clamp01(float v) { return std::clamp(v, 0.f, 1.f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// Works for a falling range too: a = 10, b = 0, v = 2.5 gives -7.5 / -10 = 0.75. Equal ends give 0
// instead of a division by zero.
inline float InverseLerp(float a, float b, float v) { return a == b ? 0.f : Clamp01((v - a) / (b - a)); }
// The tolerance grows with the values, about 0.001 at 1000, and has a floor near 9.5e-7 around
// zero.
inline bool Approximately(float a, float b) {
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1.1920929e-7f * 8);
}

}  // namespace engine::mathf
