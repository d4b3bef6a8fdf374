#pragma once

#include "ui/LV_WindowParam.h"

class LV_AWindow;

// A child component that follows its window's life cycle. The window collects its listeners once in Init (inactive
// objects included, depth first) and calls each hook right after its own, in that order, with the same parameter
// bag (which may be null).
class LV_IWindowListener {
 public:
  virtual ~LV_IWindowListener() = default;

  virtual LV_AWindow* window() const = 0;
  virtual void set_window(LV_AWindow* window) = 0;
  virtual void OnWindowInit() = 0;
  virtual void OnWindowInitEnd() = 0;
  virtual void OnWindowBeforeShow(const LV_WindowParamPtr& showData) = 0;
  virtual void OnWindowShow(const LV_WindowParamPtr& showData) = 0;
  virtual void OnWindowAfterShow(const LV_WindowParamPtr& showData) = 0;
  virtual void OnWindowBeforeHide(const LV_WindowParamPtr& hideData) = 0;
  virtual void OnWindowHide(const LV_WindowParamPtr& hideData) = 0;
  virtual void OnWindowAfterHide(const LV_WindowParamPtr& hideData) = 0;
  virtual void OnWindowReset(const LV_WindowParamPtr& data) = 0;
};
