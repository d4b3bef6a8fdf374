/*
 * Measures how different two colours look. Color32 values are made linear, turned into XYZ and
 * then Lab by ToLab, and Ciede2000 combines the lightness, chroma and hue differences of two Lab
 * values into one number. Alpha plays no part.
 */
#include "paint/authoring/ColourDifference.h"

#include <cmath>
#include <numbers>

namespace colour_difference {
namespace {

double Linear(std::uint8_t v) {
  const double s = v / 255.0;
  // The curve is a straight line near black: 10 / 255 is about 0.039 and is divided, while 11 /
  // 255 is about 0.043 and takes the power.
  return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
}

double LabF(double t) {
  // Both branches meet at e, where each gives 24 / 116, so there is no jump.
  constexpr double e = 216.0 / 24389.0, k = 24389.0 / 27.0;
  return t > e ? std::cbrt(t) : (k * t + 16) / 116;
}

double Degrees(double radians) { return radians * 180 / std::numbers::pi; }
double Radians(double degrees) { return degrees * std::numbers::pi / 180; }

// Hue angle in degrees, 0 to 360; 0 for a neutral colour.
double Hue(double b, double a) {
  if (a == 0 && b == 0) return 0;
  const double h = Degrees(std::atan2(b, a));
  return h < 0 ? h + 360 : h;
}

}  // namespace

Lab ToLab(engine::Color32 c) {
  const double r = Linear(c.r), g = Linear(c.g), b = Linear(c.b);
  // Dividing by the white point makes white x = y = z = 1, hence L = 100 and a = b = 0 up to
  // rounding.
  const double x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047;
  const double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
  const double z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / 1.08883;
  const double fx = LabF(x), fy = LabF(y), fz = LabF(z);
  return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

double Ciede2000(const Lab& p, const Lab& q) {
  const double c1 = std::hypot(p.a, p.b), c2 = std::hypot(q.a, q.b);
  const double cMean = (c1 + c2) / 2;
  const double c7 = std::pow(cMean, 7);
  // g is near 0.5 for greyish colours and falls towards 0 for strong ones, so a is stretched
  // mainly near the neutral axis.
  const double g = 0.5 * (1 - std::sqrt(c7 / (c7 + std::pow(25.0, 7))));
  const double a1 = (1 + g) * p.a, a2 = (1 + g) * q.a;
  const double cp1 = std::hypot(a1, p.b), cp2 = std::hypot(a2, q.b);
  const double hp1 = Hue(p.b, a1), hp2 = Hue(q.b, a2);

  const double dL = q.L - p.L;
  const double dC = cp2 - cp1;
  double dh = 0;
  // A neutral colour has no hue, so its hue difference stays 0.
  if (cp1 * cp2 != 0) {
    dh = hp2 - hp1;
    // Takes the short way round the circle: hues 350 and 10 give -340, which becomes 20.
    if (dh > 180) dh -= 360;
    if (dh < -180) dh += 360;
  }
  const double dH = 2 * std::sqrt(cp1 * cp2) * std::sin(Radians(dh / 2));

  const double lMean = (p.L + q.L) / 2;
  const double cpMean = (cp1 + cp2) / 2;
  // With a neutral colour the sum stays unhalved: its hue counts as 0, so the sum is the other
  // colour's hue.
  double hMean = hp1 + hp2;
  if (cp1 * cp2 != 0) {
    // Hues more than 180 apart are averaged across 0: 350 and 20 give 5, not 185.
    if (std::abs(hp1 - hp2) <= 180) hMean /= 2;
    else hMean = hMean < 360 ? (hMean + 360) / 2 : (hMean - 360) / 2;
  }
  const double t = 1 - 0.17 * std::cos(Radians(hMean - 30)) + 0.24 * std::cos(Radians(2 * hMean)) +
                   0.32 * std::cos(Radians(3 * hMean + 6)) - 0.20 * std::cos(Radians(4 * hMean - 63));
  const double dTheta = 30 * std::exp(-std::pow((hMean - 275) / 25, 2));
  const double cp7 = std::pow(cpMean, 7);
  const double rc = 2 * std::sqrt(cp7 / (cp7 + std::pow(25.0, 7)));
  const double l50 = (lMean - 50) * (lMean - 50);
  const double sl = 1 + 0.015 * l50 / std::sqrt(20 + l50);
  const double sc = 1 + 0.045 * cpMean;
  const double sh = 1 + 0.015 * cpMean * t;
  // The rotation term matters only for strong colours with a mean hue near 275, where chroma and
  // hue differences interact.
  const double rt = -std::sin(Radians(2 * dTheta)) * rc;
  const double l = dL / sl, c = dC / sc, h = dH / sh;
  return std::sqrt(l * l + c * c + h * h + rt * c * h);
}

double Ciede2000(engine::Color32 x, engine::Color32 y) { return Ciede2000(ToLab(x), ToLab(y)); }

}  // namespace colour_difference
