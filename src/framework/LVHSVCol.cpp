/*
 * Converts colours between RGB and HSV and blends two HSV colours field by field. The constructors
 * clamp their results, so conversions and blends stay within 0..1.
 */
#include "framework/LVHSVCol.h"

#include <algorithm>
#include <cmath>

namespace {
float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
}  // namespace

LVHSVCol::LVHSVCol(float h, float s, float v) : H(Clamp01(h)), S(Clamp01(s)), V(Clamp01(v)) {}

LVHSVCol::LVHSVCol(float h, float s, float v, float addition)
    : H(Clamp01(h)), S(Clamp01(s)), V(Clamp01(v)), colorAddition(Clamp01(addition)) {}

LVHSVCol::LVHSVCol(const engine::Color& c) {
  const float max = std::max({c.r, c.g, c.b});
  const float min = std::min({c.r, c.g, c.b});
  const float delta = max - min;
  float h = 0;
  // A grey has no spread between channels: its hue stays 0 and the division by zero is avoided.
  if (delta > 0) {
    if (max == c.r) {
      h = (c.g - c.b) / delta;
      // Reds leaning to blue come out negative and wrap round: (1, 0, 0.5) gives -0.5, then 5.5,
      // then a hue of about 0.917.
      if (h < 0) h += 6;
    } else if (max == c.g) {
      h = (c.b - c.r) / delta + 2;
    } else {
      h = (c.r - c.g) / delta + 4;
    }
    h /= 6;
  }
  H = Clamp01(h);
  S = Clamp01(max > 0 ? delta / max : 0);
  V = Clamp01(max);
}

engine::Color LVHSVCol::ToColor() const {
  if (S <= 0) return {V, V, V, 1};
  // Hue 1 is the same point as 0; left alone it would fall into the default case and turn red into
  // magenta.
  const float h6 = (H >= 1 ? 0 : H) * 6;
  const int sector = static_cast<int>(std::floor(h6));
  const float f = h6 - static_cast<float>(sector);
  const float p = V * (1 - S), q = V * (1 - S * f), t = V * (1 - S * (1 - f));
  switch (sector) {
    case 0: return {V, t, p, 1};
    case 1: return {q, V, p, 1};
    case 2: return {p, V, t, 1};
    case 3: return {p, q, V, 1};
    case 4: return {t, p, V, 1};
    default: return {V, p, q, 1};
  }
}

LVHSVCol LVHSVCol::Lerp(const LVHSVCol& a, const LVHSVCol& b, float t) {
  t = Clamp01(t);
  // Hue is blended as a plain number, not the shorter way round the circle: 0.9 to 0.1 at half way
  // gives 0.5.
  return LVHSVCol(a.H + (b.H - a.H) * t, a.S + (b.S - a.S) * t, a.V + (b.V - a.V) * t,
                  a.colorAddition + (b.colorAddition - a.colorAddition) * t);
}
