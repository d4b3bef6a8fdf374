#pragma once

#include "ui/LV_WindowParam.h"

#include <functional>

// A window that plays its own show and hide animations when the manager is asked to animate. Each animation must
// call onComplete exactly once when it ends: until then the window stays locked (showing) or never finishes hiding.
class LV_IWindowAnimate {
 public:
  virtual ~LV_IWindowAnimate() = default;
  virtual void EnterAnimation(const LV_WindowParamPtr& showData, std::function<void()> onComplete) = 0;
  virtual void ExitAnimation(const LV_WindowParamPtr& hideData, std::function<void()> onComplete) = 0;
};
