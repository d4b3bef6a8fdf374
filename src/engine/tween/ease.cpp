/*
 * Turns a tween's linear progress into an eased one: EvaluateEase picks a formula by enum value
 * and returns the result unclamped, so Back and Elastic curves can leave 0..1. OutBounce is the
 * one shape behind all three bounce cases, and the elastic helpers share ElasticShape. Nothing is
 * stored between calls, so t may move in either direction, as it does when a tween plays
 * backwards.
 */
#include "engine/tween/ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kHalfPi = kPi / 2.f;

// Four parabolas of equal curvature, since 7.5625 is 2.75 squared. Neighbours meet at 1: at t = 2
// / 2.75 the second gives 0.25 + 0.75 and the third 0.0625 + 0.9375. Changing an offset without
// its addend opens a jump.
float OutBounce(float t) {
  if (t < 1.f / 2.75f) return 7.5625f * t * t;
  if (t < 2.f / 2.75f) {
    t -= 1.5f / 2.75f;
    return 7.5625f * t * t + 0.75f;
  }
  if (t < 2.5f / 2.75f) {
    t -= 2.25f / 2.75f;
    return 7.5625f * t * t + 0.9375f;
  }
  t -= 2.625f / 2.75f;
  return 7.5625f * t * t + 0.984375f;
}

// Elastic: amplitude a >= 1, phase shift s so that the curve starts at 0.
void ElasticShape(float overshoot, float period, float& a, float& s) {
  // asin needs an argument of at most 1, so a is held at 1 or more. Overshoot 1.70158 with period
  // 0.3 gives s of about 0.03; a = 1 gives a quarter period.
  a = std::max(1.f, overshoot);
  s = period / (2.f * kPi) * std::asin(1.f / a);
}

float InElastic(float t, float overshoot, float period) {
  if (t <= 0.f) return 0.f;
  if (t >= 1.f) return 1.f;
  float a, s;
  ElasticShape(overshoot, period, a, s);
  t -= 1.f;
  return -(a * std::pow(2.f, 10.f * t) * std::sin((t - s) * 2.f * kPi / period));
}

float OutElastic(float t, float overshoot, float period) {
  if (t <= 0.f) return 0.f;
  if (t >= 1.f) return 1.f;
  float a, s;
  ElasticShape(overshoot, period, a, s);
  return a * std::pow(2.f, -10.f * t) * std::sin((t - s) * 2.f * kPi / period) + 1.f;
}

float InOutElastic(float t, float overshoot, float period) {
  if (t <= 0.f) return 0.f;
  if (t >= 1.f) return 1.f;
  // Widened before ElasticShape, so that s matches the period used below. The halves then meet at
  // 0.5, because a * sin(-s * 2 * pi / period) is -1.
  period *= 1.5f;
  float a, s;
  ElasticShape(overshoot, period, a, s);
  t = t * 2.f - 1.f;
  if (t < 0.f) return -0.5f * (a * std::pow(2.f, 10.f * t) * std::sin((t - s) * 2.f * kPi / period));
  return a * std::pow(2.f, -10.f * t) * std::sin((t - s) * 2.f * kPi / period) * 0.5f + 1.f;
}

}  // namespace

float EvaluateEase(Ease ease, float t, float overshoot, float period) {
  // The elastic helpers divide by period, so zero or less must be replaced first.
  if (period <= 0.f) period = kDefaultElasticPeriod;
  const float s = overshoot;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1.f - std::cos(t * kHalfPi);
    case Ease::OutSine: return std::sin(t * kHalfPi);
    case Ease::InOutSine: return -0.5f * (std::cos(kPi * t) - 1.f);
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return -t * (t - 2.f);
    case Ease::InOutQuad:
      if (t < 0.5f) return 2.f * t * t;
      return -2.f * t * t + 4.f * t - 1.f;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: {
      const float u = t - 1.f;
      return u * u * u + 1.f;
    }
    case Ease::InOutCubic:
      if (t < 0.5f) return 4.f * t * t * t;
      // pow gets a negative base here, which is defined only because the exponent is a whole
      // number.
      return 0.5f * std::pow(2.f * t - 2.f, 3.f) + 1.f;
    case Ease::InQuart: return t * t * t * t;
    case Ease::OutQuart: {
      const float u = t - 1.f;
      return 1.f - u * u * u * u;
    }
    case Ease::InOutQuart:
      if (t < 0.5f) return 8.f * t * t * t * t;
      return 1.f - 0.5f * std::pow(2.f * t - 2.f, 4.f);
    case Ease::InQuint: return t * t * t * t * t;
    case Ease::OutQuint: {
      const float u = t - 1.f;
      return u * u * u * u * u + 1.f;
    }
    case Ease::InOutQuint:
      if (t < 0.5f) return 16.f * t * t * t * t * t;
      return 0.5f * std::pow(2.f * t - 2.f, 5.f) + 1.f;
    case Ease::InExpo: return t <= 0.f ? 0.f : std::pow(2.f, 10.f * (t - 1.f));
    case Ease::OutExpo: return t >= 1.f ? 1.f : 1.f - std::pow(2.f, -10.f * t);
    case Ease::InOutExpo:
      if (t <= 0.f) return 0.f;
      if (t >= 1.f) return 1.f;
      if (t < 0.5f) return 0.5f * std::pow(2.f, 20.f * t - 10.f);
      return 1.f - 0.5f * std::pow(2.f, -20.f * t + 10.f);
    // max keeps rounding, or a t beyond 1, from handing sqrt a negative number and returning NaN.
    case Ease::InCirc: return 1.f - std::sqrt(std::max(0.f, 1.f - t * t));
    case Ease::OutCirc: {
      const float u = t - 1.f;
      return std::sqrt(std::max(0.f, 1.f - u * u));
    }
    case Ease::InOutCirc:
      if (t < 0.5f) return 0.5f * (1.f - std::sqrt(std::max(0.f, 1.f - 4.f * t * t)));
      return 0.5f * (std::sqrt(std::max(0.f, 1.f - (2.f * t - 2.f) * (2.f * t - 2.f))) + 1.f);
    // Dips below 0 while t < s / (s + 1): with s = 1.70158, t = 0.5 gives about -0.088.
    case Ease::InBack: return t * t * ((s + 1.f) * t - s);
    case Ease::OutBack: {
      const float u = t - 1.f;
      return u * u * ((s + 1.f) * u + s) + 1.f;
    }
    case Ease::InOutBack: {
      const float k = s * 1.525f;
      if (t < 0.5f) {
        const float u = 2.f * t;
        return 0.5f * (u * u * ((k + 1.f) * u - k));
      }
      const float u = 2.f * t - 2.f;
      return 0.5f * (u * u * ((k + 1.f) * u + k) + 2.f);
    }
    case Ease::InElastic: return InElastic(t, overshoot, period);
    case Ease::OutElastic: return OutElastic(t, overshoot, period);
    case Ease::InOutElastic: return InOutElastic(t, overshoot, period);
    case Ease::InBounce: return 1.f - OutBounce(1.f - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce:
      if (t < 0.5f) return 0.5f * (1.f - OutBounce(1.f - 2.f * t));
      return 0.5f * OutBounce(2.f * t - 1.f) + 0.5f;
  }
  // Reached only by a value outside the enumerators, which then acts as Linear.
  return t;
}

}  // namespace engine
