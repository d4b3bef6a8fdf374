#pragma once

#include <functional>

#include "engine/core/behaviour.h"
#include "engine/core/routine.h"

// Base of components that play a tween and can be asked whether it still runs. No concrete tween component
// derives from it in this version.
class LVTweenCheck : public engine::Behaviour {
 public:
  virtual void PlayTween(std::function<void()> onComplete) = 0;
  virtual bool IsPlaying() const = 0;
  virtual bool CanPlayTweenBackwards() const { return false; }
  virtual void PlayTweenBackwards(std::function<void()> onComplete) {
    if (onComplete) onComplete();
  }
  virtual void CheckAndKillTween(bool /*killMainTween*/) {}

  void OnDisable() override { CheckAndKillTween(true); }

  // Calls action (when given) after `time` seconds of game time, on a routine of this component.
  void DelayDoAction(float time, std::function<void()> action) { StartRoutine(Delay(time, std::move(action))); }

 private:
  static engine::Routine Delay(float time, std::function<void()> action) {
    co_yield engine::WaitSeconds{time};
    if (action) action();
  }
};
