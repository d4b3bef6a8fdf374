/*
 * Finds the two keys around a time and blends their values and slopes; the search relies on the
 * keys being in ascending time order, and no keys give 0.
 */
#include "ui/effects/FlowLightCurve.h"

FlowLightCurve FlowLightCurve::EaseInOut() {
  FlowLightCurve c;
  c.keys = {{0.f, 0.f, 0.f, 0.f}, {1.f, 1.f, 0.f, 0.f}};
  return c;
}

float FlowLightCurve::Evaluate(float t) const {
  if (keys.empty()) return 0.f;
  if (t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
    const Key& a = keys[i];
    const Key& b = keys[i + 1];
    if (t > b.time) continue;
    const float dt = b.time - a.time;
    if (dt <= 0.f) return b.value;
    const float s = (t - a.time) / dt, s2 = s * s, s3 = s2 * s;
    // Tangents are slopes per unit of time, so dt scales them to the segment. With EaseInOut, t =
    // 0.25 gives 0.15625.
    return (2 * s3 - 3 * s2 + 1) * a.value + (s3 - 2 * s2 + s) * dt * a.outTangent + (-2 * s3 + 3 * s2) * b.value +
           (s3 - s2) * dt * b.inTangent;
  }
  return keys.back().value;
}
