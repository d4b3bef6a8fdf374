#pragma once

#include <algorithm>

// The shown progress of every loading window: it moves towards its target at a fixed speed on scaled time and never
// backwards (a lower target only stops it).
namespace loading_progress {

inline constexpr float kPointsPerSecond = 75.f;

// The value after a frame of `deltaSeconds`: towards the target, capped there; unchanged when already at or past it.
inline float Step(float current, float target, float deltaSeconds, float speed = kPointsPerSecond) {
  if (current >= target) return current;
  return std::min(current + deltaSeconds * speed, target);
}

}  // namespace loading_progress
