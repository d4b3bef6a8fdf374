/*
 * Finds the colour at a time clamped to 0..1. Colour and alpha keys go through the same search
 * separately, so their times need not match, and the alpha result replaces whatever the colour
 * keys carried.
 */
#include "engine/render/gradient.h"

#include <algorithm>

namespace engine {
namespace {

template <class Key, class Value, class Get>
Value Blend(const std::vector<Key>& keys, float t, Value fallback, Get get, Value (*lerp)(Value, Value, float)) {
  if (keys.empty()) return fallback;
  if (t <= keys.front().time) return get(keys.front());
  for (std::size_t i = 1; i < keys.size(); ++i) {
    if (t <= keys[i].time) {
      const float span = keys[i].time - keys[i - 1].time;
      // Keys at 0.2 and 0.6 with t = 0.3 give k = 0.25. Two keys sharing a time make a hard step.
      const float k = span > 0 ? (t - keys[i - 1].time) / span : 1.0f;
      return lerp(get(keys[i - 1]), get(keys[i]), k);
    }
  }
  return get(keys.back());
}

Color LerpColor(Color a, Color b, float k) {
  return {a.r + (b.r - a.r) * k, a.g + (b.g - a.g) * k, a.b + (b.b - a.b) * k, 1};
}
float LerpFloat(float a, float b, float k) { return a + (b - a) * k; }

}  // namespace

Color Gradient::Evaluate(float time) const {
  const float t = std::clamp(time, 0.0f, 1.0f);
  Color c = Blend(
      colorKeys, t, Color::White(), [](const ColorKey& k) { return k.color; }, LerpColor);
  c.a = Blend(
      alphaKeys, t, 1.0f, [](const AlphaKey& k) { return k.alpha; }, LerpFloat);
  return c;
}

}  // namespace engine
