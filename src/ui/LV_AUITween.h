#pragma once

#include <functional>

#include "engine/core/vector.h"
#include "engine/tween/ease.h"
#include "ui/LV_AWindowComp.h"

namespace engine {
class Transform;
}

// The window's small tweens and delayed actions, run as waiting routines on the window (they stop when it is
// hidden or destroyed) or on the window manager (they keep running while the window is hidden).
class LV_AUITween : public LV_AWindowComp {
 public:
  enum class TweenType { Position = 0, Scale = 1 };
  using Action = std::function<void()>;

  // A per-frame tween of the target's local position (or scale) from `from` to `to` on scaled time. With a curve the
  // weight is the curve at the progress (not clamped), else the progress clamped to 0..1; it ends exactly at `to`.
  // A missing target only calls onComplete. A duration under 0.0001 s counts as 0.0001 s.
  void MoveTo(engine::Transform* target, engine::Vector3 from, engine::Vector3 to, float duration,
              Action onComplete = nullptr, engine::EaseCurve curve = nullptr);
  void ScaleTo(engine::Transform* target, engine::Vector3 from, engine::Vector3 to, float duration,
               Action onComplete = nullptr, engine::EaseCurve curve = nullptr);

  // Runs the action after `delay` seconds of scaled time (0 for a delay at or below 0), then optionally at the end of
  // that frame, only if the window still exists. On the window itself when dependentSelf, else on the window manager.
  // A null action schedules nothing.
  void DelayDoAction(float delay, Action action) { DelayDoAction(delay, false, false, std::move(action)); }
  void DelayDoAction(float delay, bool dependentSelf, Action action) {
    DelayDoAction(delay, dependentSelf, false, std::move(action));
  }
  void DelayDoAction(float delay, bool dependentSelf, bool waitForEndOfFrame, Action action);
  // The action on the next frame, on a routine of the window manager, if the window still exists.
  void DelayDoActionNextFrame(Action action);

  // Whether this window may still run delayed work (alive and not being destroyed).
  virtual bool StillExists() const;

 private:
  void StartTween(TweenType type, engine::Transform* target, engine::Vector3 from, engine::Vector3 to, float duration,
                  Action onComplete, engine::EaseCurve curve);
};
