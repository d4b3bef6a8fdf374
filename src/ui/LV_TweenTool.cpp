/*
 * Builds ready-made UI animations by placing scale, alpha and path tweens at fixed start times on
 * one sequence. A preset first checks for a null transform, reads the scale it must end at or
 * return to, sets any starting pose directly, and only then adds its tweens and hands the callback
 * to on_complete. The popup overloads without a mask forward to the ones with it, and the fly-to
 * calls differ only in the path shape and name they pass to FlyTo. The screen slides are single
 * tweens rather than sequences.
 */
#include "ui/LV_TweenTool.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/canvas/canvas_group.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/image.h"
#include "engine/core/handle.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/tween/tween_shortcuts.h"
#include "framework/GameUtil.h"

using engine::Ease;
using engine::Handle;
using engine::Transform;
using engine::Tween;
using engine::TweenManager;
using engine::Vector3;
namespace tweens = engine::tweens;

namespace {

// PopupOpen / PopupClose.
constexpr float kOpenStartScale = 0.7f;
constexpr float kOpenScaleTime = 0.25f;
// Shorter than the scale time, so the panel is fully opaque while it still settles into size.
constexpr float kOpenFadeTime = 0.21f;
constexpr float kCloseEndScale = 0.85f;
constexpr float kCloseScaleTime = 0.25f;
constexpr float kCloseFadeAt = 0.08f;
// 0.08 + 0.17 = 0.25, so the fade ends together with the scale.
constexpr float kCloseFadeTime = 0.17f;

// PopupOpen2 / PopupClose2.
constexpr float kOvershoot = 0.1f;
constexpr float kOpen2GrowTime = 0.25f;
// 0.25 + 0.05 = 0.3, the same length as the mask fade.
constexpr float kOpen2SettleTime = 0.05f;
constexpr float kOpen2MaskTime = 0.3f;
constexpr float kClose2SwellTime = 0.05f;
constexpr float kClose2ShrinkTime = 0.25f;
constexpr float kClose2MaskAt = 0.08f;
// 0.08 + 0.22 = 0.3, which is also swell plus shrink (0.05 + 0.25); change one and the mask no
// longer ends with the panel.
constexpr float kClose2MaskTime = 0.22f;

// Slides.
constexpr float kSlideTime = 0.3f;

// Fly-to.
constexpr int kFlyPathPoints = 5;
// This and kFlyShrinkScale are factors of the object's own scale, not absolute scales.
constexpr float kFlyStartScale = 0.5f;
constexpr float kFlyGrowTime = 0.2f;
constexpr float kFlyPathAt = 0.2f;
// The path runs from 0.2 to 1.0 s and is the last part to end, so it decides when the callback
// runs.
constexpr float kFlyPathTime = 0.8f;
constexpr float kFlyShrinkAt = 0.5f;
constexpr float kFlyShrinkScale = 0.8f;
constexpr float kFlyShrinkTime = 0.3f;
constexpr float kFlyImageAlpha = 0.6f;
constexpr float kFlyArcDrop = 10.f;  // each middle point of an arc sits this much lower than the one before

// Pulse.
constexpr float kPulseHalfTime = 0.2f;

Vector3 Uniform(float k) { return {k, k, k}; }
// Adds a fixed amount instead of a factor: scale 1 swells to 1.1, scale 0.5 to 0.6. z is left
// alone.
Vector3 Overshot(Vector3 s) { return {s.x + kOvershoot, s.y + kOvershoot, s.z}; }

// The caller's callback, run once the preset ends; kept apart so that a null one costs nothing.
void Run(const LV_TweenTool::Callback& cb) {
  // Calling an empty std::function throws, so the check is needed.
  if (cb) cb();
}

// A preset handed no transform: nothing to animate, but whoever waits on the callback must still hear the end.
Tween NothingToAnimate(const char* preset, const LV_TweenTool::Callback& cb) {
  // The callback runs before this returns, so the caller does not hold the returned Tween yet when
  // it is called.
  LOG_WARNING(std::string("LV_TweenTool::") + preset + ": no transform to animate; finishing at once");
  Run(cb);
  return Tween();
}

Tween NewSequence(Transform* t, bool unscaled) {
  Tween s = TweenManager::sequence();
  s.set_target(tweens::TargetOf(t)).set_unscaled(unscaled);
  return s;
}

// A tween from a given start (not the value found when it starts) to an end, bound to its component.
template <class C, class V, class Get, class Set>
Tween FromTo(C* c, V from, V to, float duration, Get get, Set set) {
  // The lambdas hold a handle and look the component up on each use, because a mask can sit on
  // another object than the panel the sequence is bound to. Once the component is gone, the getter
  // gives a zero value and the setter writes nothing.
  Handle<C> h(c);
  return TweenManager::from_to<V>([h, get]() -> V { return h ? get(*h.Get()) : V{}; },
                                  [h, set](const V& v) {
                                    if (C* p = h.Get()) set(*p, v);
                                  },
                                  from, to, duration)
      .set_target(tweens::TargetOf(c));
}

Tween ScaleFromTo(Transform* t, Vector3 from, Vector3 to, float duration) {
  return FromTo(
      t, from, to, duration, [](Transform& x) { return x.localScale(); },
      [](Transform& x, const Vector3& v) { x.SetLocalScale(v); });
}

Tween AlphaFromTo(engine::Graphic* g, float from, float to, float duration) {
  return FromTo(
      g, from, to, duration, [](engine::Graphic& x) { return x.color().a; },
      [](engine::Graphic& x, const float& a) {
        // Reads the colour afresh on each step and replaces only alpha, so a tint changed during
        // the fade is kept.
        engine::Color c = x.color();
        c.a = a;
        x.set_color(c);
      });
}

Tween AlphaFromTo(engine::CanvasGroup* g, float from, float to, float duration) {
  return FromTo(
      g, from, to, duration, [](engine::CanvasGroup& x) { return x.alpha; },
      [](engine::CanvasGroup& x, const float& a) { x.alpha = a; });
}

void SetAlpha(engine::Graphic* g, float a) {
  engine::Color c = g->color();
  c.a = a;
  g->set_color(c);
}

// Callers treat a null result as a panel without a group and leave out its fade.
engine::CanvasGroup* GroupOf(Transform* t) { return t->sceneObject()->GetComponent<engine::CanvasGroup>(); }

Tween FlyTo(const char* preset, LV_TweenTool::FlyPathShape shape, Transform* t, Vector3 targetPos, Ease ease,
            LV_TweenTool::Callback onFinish) {
  if (!t) return NothingToAnimate(preset, onFinish);
  const std::array<Vector3, kFlyPathPoints> points = LV_TweenTool::FlyPath(shape, t->localPosition(), targetPos);
  // Must be read before the next line halves the scale, as both later scale targets derive from
  // it.
  const Vector3 endScale = t->localScale();
  t->SetLocalScale(endScale * kFlyStartScale);
  Tween s = NewSequence(t, false);
  s.insert(0.f, tweens::scale(t, endScale, kFlyGrowTime));
  // The first point is where the object already is: that leg has no length and takes no time.
  s.insert(kFlyPathAt, tweens::local_path(t, std::vector<Vector3>(points.begin(), points.end()), kFlyPathTime,
                                          engine::PathType::Linear)
                           .set_ease(ease));
  s.insert(kFlyShrinkAt, tweens::scale(t, endScale * kFlyShrinkScale, kFlyShrinkTime));
  if (auto* image = t->sceneObject()->GetComponent<engine::Image>())
    s.insert(kFlyShrinkAt, tweens::fade(image, kFlyImageAlpha, kFlyShrinkTime));
  s.on_complete([onFinish = std::move(onFinish)] { Run(onFinish); });
  return s;
}

}  // namespace

Tween LV_TweenTool::PopupOpen(Transform* bg, Callback onComplete) {
  return PopupOpen(bg, nullptr, kDefaultMaskAlpha, std::move(onComplete));
}

Tween LV_TweenTool::PopupOpen(Transform* bg, engine::Graphic* bgMask, float bgMaskAlpha, Callback onComplete) {
  if (!bg) return NothingToAnimate("PopupOpen", onComplete);
  Tween s = NewSequence(bg, true);
  // Set here as well as in the tween, so the panel is already small before the sequence first
  // updates. The end scale is 1 whatever scale the panel had before.
  bg->SetLocalScale(Uniform(kOpenStartScale));
  s.insert(0.f, ScaleFromTo(bg, Uniform(kOpenStartScale), Uniform(1.f), kOpenScaleTime).set_ease(Ease::OutBack));
  if (engine::CanvasGroup* group = GroupOf(bg)) {
    group->alpha = 0.f;
    s.insert(0.f, AlphaFromTo(group, 0.f, 1.f, kOpenFadeTime).set_ease(Ease::OutCubic));
  }
  if (bgMask) {
    // Made transparent at once for the same reason; the mask's own colour is kept.
    SetAlpha(bgMask, 0.f);
    s.insert(0.f, AlphaFromTo(bgMask, 0.f, bgMaskAlpha, kOpenFadeTime).set_ease(Ease::OutCubic));
  }
  s.on_complete([onComplete = std::move(onComplete)] { Run(onComplete); });
  return s;
}

Tween LV_TweenTool::PopupClose(Transform* bg, Callback onComplete) {
  return PopupClose(bg, nullptr, std::move(onComplete));
}

Tween LV_TweenTool::PopupClose(Transform* bg, engine::Graphic* bgMask, Callback onComplete) {
  if (!bg) return NothingToAnimate("PopupClose", onComplete);
  Tween s = NewSequence(bg, true);
  // InBack first moves a little away from its target, so the panel swells slightly before it
  // shrinks to 0.85.
  s.insert(0.f, tweens::scale(bg, Uniform(kCloseEndScale), kCloseScaleTime).set_ease(Ease::InBack));
  // Fades from the alpha found at this call, so a panel that is only partly visible does not jump
  // to opaque first.
  if (engine::CanvasGroup* group = GroupOf(bg))
    s.insert(kCloseFadeAt, AlphaFromTo(group, group->alpha, 0.f, kCloseFadeTime).set_ease(Ease::InCubic));
  if (bgMask)
    s.insert(kCloseFadeAt, AlphaFromTo(bgMask, bgMask->color().a, 0.f, kCloseFadeTime).set_ease(Ease::InCubic));
  // Back to full size, so that the next open starts from its own small scale again.
  Handle<Transform> panel(bg);
  // The scale is restored before the callback, which may therefore destroy or reopen the panel.
  // The object is left active here, unlike in PopupClose2.
  s.on_complete([panel, onComplete = std::move(onComplete)] {
    if (Transform* p = panel.Get()) p->SetLocalScale(Uniform(1.f));
    Run(onComplete);
  });
  return s;
}

Tween LV_TweenTool::PopupOpen2(Transform* bg, Callback onComplete) {
  return PopupOpen2(bg, nullptr, std::move(onComplete));
}

Tween LV_TweenTool::PopupOpen2(Transform* bg, engine::Graphic* bgMask, Callback onComplete) {
  if (!bg) return NothingToAnimate("PopupOpen2", onComplete);
  // PopupClose2 leaves the object inactive, so it has to be switched on again here.
  bg->sceneObject()->SetActive(true);
  // The scale at this moment is the one the popup settles at, so it must be the full size and must
  // be read before it is zeroed below.
  const Vector3 endScale = bg->localScale();
  const Vector3 overshoot = Overshot(endScale);
  bg->SetLocalScale(Vector3{});
  Tween s = NewSequence(bg, true);
  // At full scale 1, x and y go from 0 to 1.1 by 0.25 s and back to 1 by 0.3 s. Each leg states
  // its own start, so the second begins exactly where the first ends.
  s.insert(0.f, ScaleFromTo(bg, Vector3{0.f, 0.f, 1.f}, overshoot, kOpen2GrowTime));
  s.insert(kOpen2GrowTime, ScaleFromTo(bg, overshoot, endScale, kOpen2SettleTime));
  if (bgMask) {
    SetAlpha(bgMask, 0.f);
    s.insert(0.f, AlphaFromTo(bgMask, 0.f, kPopup2MaskAlpha, kOpen2MaskTime));
  }
  s.on_complete([onComplete = std::move(onComplete)] { Run(onComplete); });
  return s;
}

Tween LV_TweenTool::PopupClose2(Transform* bg, Callback onComplete) {
  return PopupClose2(bg, nullptr, std::move(onComplete));
}

Tween LV_TweenTool::PopupClose2(Transform* bg, engine::Graphic* bgMask, Callback onComplete) {
  if (!bg) return NothingToAnimate("PopupClose2", onComplete);
  const Vector3 startScale = bg->localScale();
  const Vector3 overshoot = Overshot(startScale);
  Tween s = NewSequence(bg, true);
  // The opening in reverse: from scale 1 to 1.1 by 0.05 s, then to 0 in x and y by 0.3 s.
  s.insert(0.f, ScaleFromTo(bg, startScale, overshoot, kClose2SwellTime));
  s.insert(kClose2SwellTime, ScaleFromTo(bg, overshoot, Vector3{0.f, 0.f, 1.f}, kClose2ShrinkTime));
  if (bgMask) s.insert(kClose2MaskAt, AlphaFromTo(bgMask, bgMask->color().a, 0.f, kClose2MaskTime));
  // Hidden at its own scale, so that the next open finds the same end scale.
  Handle<Transform> panel(bg);
  s.on_complete([panel, startScale, onComplete = std::move(onComplete)] {
    if (Transform* p = panel.Get()) {
      // Deactivated before the scale is restored; the other way round, the panel would be active
      // at full size again.
      p->sceneObject()->SetActive(false);
      p->SetLocalScale(startScale);
    }
    Run(onComplete);
  });
  return s;
}

Tween LV_TweenTool::ScreenRightToCenter(Transform* t, Callback onFinish) {
  if (!t) return NothingToAnimate("ScreenRightToCenter", onFinish);
  Vector3 p = t->localPosition();
  // Starts one full canvas width along x and ends at local x 0: on a canvas 1920 wide, from 1920
  // to 0. y and z stay as they are.
  p.x = GameUtil::GetUICanvasSize().first;
  t->SetLocalPosition(p);
  return tweens::local_move_x(t, 0.f, kSlideTime).on_complete([onFinish = std::move(onFinish)] { Run(onFinish); });
}

Tween LV_TweenTool::ScreenCenterToRight(Transform* t, Callback onFinish) {
  if (!t) return NothingToAnimate("ScreenCenterToRight", onFinish);
  Vector3 p = t->localPosition();
  // Snaps x to 0 first, so the slide covers the full width even if the object was elsewhere.
  p.x = 0.f;
  t->SetLocalPosition(p);
  return tweens::local_move_x(t, GameUtil::GetUICanvasSize().first, kSlideTime)
      .on_complete([onFinish = std::move(onFinish)] { Run(onFinish); });
}

// The arcs lie on a circle centred at the target's x and the start's y, with the horizontal
// distance as radius. The target's y has no effect on their middle points, only on the last leg.
std::array<Vector3, 5> LV_TweenTool::FlyPath(FlyPathShape shape, Vector3 from, Vector3 to) {
  std::array<Vector3, kFlyPathPoints> points;
  points.front() = from;
  points.back() = to;
  const float radius = std::fabs(to.x - from.x);
  for (int i = 1; i < kFlyPathPoints - 1; ++i) {
    // Divides by 5, not by the 4 legs, so the middle points stop at step 0.6 and the last leg is
    // the longest.
    const float step = static_cast<float>(i) / static_cast<float>(kFlyPathPoints);
    Vector3& p = points[static_cast<size_t>(i)];
    p.z = from.z;
    if (shape == FlyPathShape::Straight) {
      p.x = from.x + (to.x - from.x) * engine::mathf::Clamp01(step);
      // y advances at half the rate of x: from (0, 0) to (100, 100) the middle points are (20,
      // 10), (40, 20) and (60, 30).
      p.y = from.y + (to.y - from.y) * engine::mathf::Clamp01(step * 0.5f);
      continue;
    }
    // 180 degrees is the circle's left edge and 360 its right edge, so the shape has to match the
    // side the object starts on. Both sweeps head towards 270, the bottom, and stop at 54 degrees
    // of the 90.
    const float degrees = shape == FlyPathShape::ArcFromLeft ? 180.f + step * 90.f : 360.f - step * 90.f;
    const float a = degrees * engine::mathf::kDeg2Rad;
    p.x = to.x + radius * std::cos(a);
    // From (0, 0) with a radius of 100, ArcFromLeft's first middle point has y = 100 * sin(198°) -
    // 10, about -40.9.
    p.y = from.y + radius * std::sin(a) - kFlyArcDrop * static_cast<float>(i);
  }
  return points;
}

Tween LV_TweenTool::DoLocalPathToTargetPos(Transform* t, Vector3 targetPos, Ease ease, Callback onFinish) {
  return FlyTo("DoLocalPathToTargetPos", FlyPathShape::Straight, t, targetPos, ease, std::move(onFinish));
}

Tween LV_TweenTool::DoLocalPathToTargetPos1(Transform* t, Vector3 targetPos, Ease ease, Callback onFinish) {
  return FlyTo("DoLocalPathToTargetPos1", FlyPathShape::ArcFromLeft, t, targetPos, ease, std::move(onFinish));
}

Tween LV_TweenTool::DoLocalPathToTargetPos2(Transform* t, Vector3 targetPos, Ease ease, Callback onFinish) {
  return FlyTo("DoLocalPathToTargetPos2", FlyPathShape::ArcFromRight, t, targetPos, ease, std::move(onFinish));
}

Tween LV_TweenTool::DoScaleEffect(Transform* t, float scale, Callback onFinish) {
  if (!t) return NothingToAnimate("DoScaleEffect", onFinish);
  // Captured before the pulse, so the second leg returns to this exact scale. With `scale` 1.2 an
  // object at 0.5 goes to 0.6 and back.
  const Vector3 endScale = t->localScale();
  Tween s = NewSequence(t, false);
  s.insert(0.f, tweens::scale(t, endScale * scale, kPulseHalfTime));
  s.insert(kPulseHalfTime, tweens::scale(t, endScale, kPulseHalfTime));
  s.on_complete([onFinish = std::move(onFinish)] { Run(onFinish); });
  return s;
}
