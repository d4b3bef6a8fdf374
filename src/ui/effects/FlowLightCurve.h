#pragma once

#include <vector>

// A curve over time through keys with in and out tangents (cubic Hermite between keys, held flat outside them): the
// light sweep's path.
struct FlowLightCurve {
  struct Key {
    float time = 0, value = 0, inTangent = 0, outTangent = 0;
  };
  std::vector<Key> keys;

  // (0, 0) to (1, 1) with flat tangents.
  static FlowLightCurve EaseInOut();
  bool empty() const { return keys.empty(); }
  float lastKeyTime() const { return keys.empty() ? 0.f : keys.back().time; }
  float Evaluate(float t) const;
};
