#pragma once

#include <cmath>
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/core/quaternion.h"

namespace engine {

// How a value type is interpolated. The default needs a + b, a - b and a * float; int rounds; types with their own
// rule (rotations) specialise it.
template <class T>
struct TweenValueTraits {
  static T Lerp(const T& a, const T& b, float t) { return a + (b - a) * t; }
  static T Add(const T& a, const T& b) { return a + b; }
  static T Sub(const T& a, const T& b) { return a - b; }
  static T Scale(const T& a, float k) { return a * k; }
  static T Snap(const T& v) { return v; }
};

template <>
struct TweenValueTraits<float> {
  static float Lerp(float a, float b, float t) { return a + (b - a) * t; }
  static float Add(float a, float b) { return a + b; }
  static float Sub(float a, float b) { return a - b; }
  static float Scale(float a, float k) { return a * k; }
  static float Snap(float v) { return std::round(v); }
};

template <>
struct TweenValueTraits<int> {
  static int Lerp(int a, int b, float t) {
    return static_cast<int>(std::lround(static_cast<double>(a) + (static_cast<double>(b) - a) * t));
  }
  static int Add(int a, int b) { return a + b; }
  static int Sub(int a, int b) { return a - b; }
  static int Scale(int a, float k) { return static_cast<int>(std::lround(static_cast<double>(a) * k)); }
  static int Snap(int v) { return v; }
};

// Rotations tween along the shortest arc (spherical interpolation); relative rotations compose.
template <>
struct TweenValueTraits<Quaternion> {
  static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t) { return Quaternion::Slerp(a, b, t); }
  static Quaternion Add(const Quaternion& a, const Quaternion& b) { return a * b; }
  static Quaternion Sub(const Quaternion& a, const Quaternion& b) { return b.Inverse() * a; }
  static Quaternion Scale(const Quaternion& a, float) { return a; }
  static Quaternion Snap(const Quaternion& v) { return v; }
};

// What a tweener animates. capture() takes the start value when the tween starts (after its delay, or when a sequence
// first reaches it); apply() writes the value for an eased fraction, so easing is testable without a clock.
class TweenPlugin {
 public:
  virtual ~TweenPlugin() = default;
  virtual void capture(bool relative, bool from) = 0;
  // loop is the number of completed loops; incremental loops offset the value by loop * change.
  virtual void apply(float eased, int loop, bool incremental, bool snap) = 0;
};

// A getter/setter tween of any interpolable value.
template <class T>
class ValueTweenPlugin final : public TweenPlugin {
 public:
  using Traits = TweenValueTraits<T>;
  ValueTweenPlugin(std::function<T()> getter, std::function<void(const T&)> setter, T end)
      : getter_(std::move(getter)), setter_(std::move(setter)), end_(std::move(end)) {}

  // A start value given before the tween starts replaces the captured one.
  void set_start(T start) {
    start_ = std::move(start);
    start_given_ = true;
  }

  void capture(bool relative, bool from) override {
    const T current = getter_ ? getter_() : T{};
    T given_end = end_;
    if (from) {
      // The tween runs from the given value (relative: current + given) to the current one.
      start_ = relative ? Traits::Add(current, given_end) : given_end;
      end_ = current;
    } else {
      if (!start_given_) start_ = current;
      if (relative) end_ = Traits::Add(start_, given_end);
    }
    change_ = Traits::Sub(end_, start_);
  }

  void apply(float eased, int loop, bool incremental, bool snap) override {
    T v = Traits::Lerp(start_, end_, eased);
    if (incremental && loop > 0) v = Traits::Add(v, Traits::Scale(change_, static_cast<float>(loop)));
    if (snap) v = Traits::Snap(v);
    if (setter_) setter_(v);
  }

  const T& start() const { return start_; }
  const T& end() const { return end_; }

 private:
  std::function<T()> getter_;
  std::function<void(const T&)> setter_;
  T start_{};
  T end_;
  T change_{};
  bool start_given_ = false;
};

}  // namespace engine
