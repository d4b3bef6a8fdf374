#pragma once

#include <functional>

namespace engine {

// The standard easing equations. A tween that is given no ease uses kDefaultTweenEase (out-quad); a sequence's
// own ease, which warps its whole inner timeline, defaults to Linear.
enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
};

inline constexpr Ease kDefaultTweenEase = Ease::OutQuad;
inline constexpr Ease kDefaultSequenceEase = Ease::Linear;
// Back: how far the curve overshoots. Elastic: the amplitude is max(1, overshoot).
inline constexpr float kDefaultOvershoot = 1.70158f;
inline constexpr float kDefaultElasticPeriod = 0.3f;

// A custom ease (for example a key curve): maps 0..1 to any value; the result is used unclamped.
using EaseCurve = std::function<float(float)>;

// Eased value of t in 0..1. period <= 0 means the default elastic period.
float EvaluateEase(Ease ease, float t, float overshoot = kDefaultOvershoot, float period = 0.f);

}  // namespace engine
