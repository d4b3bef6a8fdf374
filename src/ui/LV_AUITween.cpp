/*
 * Advances a window's tweens and postponed actions as coroutines, one yield at a time. The member
 * functions check their arguments, pick the behaviour that hosts the routine and start it; MoveTo
 * and ScaleTo meet in StartTween and differ only in the type that Apply switches on. The routines
 * keep handles instead of pointers and resolve them again after a yield, because the target or the
 * window may have gone in the meantime.
 */
#include "ui/LV_AUITween.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/routine.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "ui/UIManager.h"

namespace {

void Apply(LV_AUITween::TweenType type, engine::Transform* t, engine::Vector3 v) {
  if (type == LV_AUITween::TweenType::Position) {
    t->SetLocalPosition(v);
  } else {
    t->SetLocalScale(v);
  }
}

engine::Routine TweenRoutine(LV_AUITween::TweenType type, engine::Handle<engine::Transform> target,
                             engine::Vector3 from, engine::Vector3 to, float duration, LV_AUITween::Action onComplete,
                             engine::EaseCurve curve) {
  duration = std::max(duration, 0.0001f);
  // Progress per second: a duration of 0.5 gives a speed of 2, so frames of 0.125 s add 0.25 each
  // and the fourth one reaches 1.
  const float speed = 1.f / duration;
  float p = 0.f;
  if (engine::Transform* t = target.Get()) Apply(type, t, from);
  for (;;) {
    co_yield engine::NextFrame{};
    engine::Transform* t = target.Get();
    // A tween whose target has gone ends here without calling onComplete.
    if (!t) co_return;
    p += static_cast<float>(engine::Time::Delta()) * speed;
    // Tested before the curve is read, so the target lands on `to` even when the curve does not
    // end at 1, and onComplete sees the final value.
    if (p >= 1.f) {
      Apply(type, t, to);
      if (onComplete) onComplete();
      co_return;
    }
    const float w = curve ? curve(p) : std::clamp(p, 0.f, 1.f);
    Apply(type, t, from + (to - from) * w);
  }
}

engine::Routine DelayRoutine(engine::Handle<LV_AUITween> window, double delay, bool endOfFrame,
                             LV_AUITween::Action action) {
  co_yield engine::WaitSeconds{std::max(0.0, delay)};
  if (endOfFrame) co_yield engine::EndOfFrame{};
  // The host may be the manager, which can outlive the window, so the window is checked after the
  // waits; action needs no null test because DelayDoAction refuses a null one.
  if (LV_AUITween* w = window.Get(); w && w->StillExists()) action();
}

engine::Routine NextFrameRoutine(engine::Handle<LV_AUITween> window, LV_AUITween::Action action) {
  co_yield engine::NextFrame{};
  if (LV_AUITween* w = window.Get(); w && w->StillExists() && action) action();
}

}  // namespace

bool LV_AUITween::StillExists() const { return !IsPendingDestroy() && !sceneObject()->IsPendingDestroy(); }

void LV_AUITween::StartTween(TweenType type, engine::Transform* target, engine::Vector3 from, engine::Vector3 to,
                             float duration, Action onComplete, engine::EaseCurve curve) {
  if (!target) {
    // The callback runs before this call returns, not on a later frame.
    if (onComplete) onComplete();
    return;
  }
  StartRoutine(TweenRoutine(type, target, from, to, duration, std::move(onComplete), std::move(curve)));
}

void LV_AUITween::MoveTo(engine::Transform* target, engine::Vector3 from, engine::Vector3 to, float duration,
                         Action onComplete, engine::EaseCurve curve) {
  StartTween(TweenType::Position, target, from, to, duration, std::move(onComplete), std::move(curve));
}

void LV_AUITween::ScaleTo(engine::Transform* target, engine::Vector3 from, engine::Vector3 to, float duration,
                          Action onComplete, engine::EaseCurve curve) {
  StartTween(TweenType::Scale, target, from, to, duration, std::move(onComplete), std::move(curve));
}

void LV_AUITween::DelayDoAction(float delay, bool dependentSelf, bool waitForEndOfFrame, Action action) {
  if (!action) return;
  engine::Behaviour* host = dependentSelf ? static_cast<engine::Behaviour*>(this) : UIManager::InstanceNotAutoCreate();
  if (!host) {
    LOG_WARNING("DelayDoAction: no window manager to wait on; the action is dropped");
    return;
  }
  host->StartRoutine(DelayRoutine(this, delay, waitForEndOfFrame, std::move(action)));
}

void LV_AUITween::DelayDoActionNextFrame(Action action) {
  UIManager* host = UIManager::InstanceNotAutoCreate();
  if (!host) {
    LOG_WARNING("DelayDoActionNextFrame: no window manager to wait on; the action is dropped");
    return;
  }
  // A null action still starts a routine here; NextFrameRoutine tests it after the wait.
  host->StartRoutine(NextFrameRoutine(this, std::move(action)));
}
