#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "ui/LV_IWindowListener.h"

// The base of child components that follow their window's life cycle: every hook is an overridable no-op.
class LV_WindowListener : public engine::Behaviour, public LV_IWindowListener {
 public:
  LV_AWindow* window() const override;
  void set_window(LV_AWindow* window) override;
  void OnWindowInit() override {}
  void OnWindowInitEnd() override {}
  void OnWindowBeforeShow(const LV_WindowParamPtr&) override {}
  void OnWindowShow(const LV_WindowParamPtr&) override {}
  void OnWindowAfterShow(const LV_WindowParamPtr&) override {}
  void OnWindowBeforeHide(const LV_WindowParamPtr&) override {}
  void OnWindowHide(const LV_WindowParamPtr&) override {}
  void OnWindowAfterHide(const LV_WindowParamPtr&) override {}
  void OnWindowReset(const LV_WindowParamPtr&) override {}

 private:
  engine::Handle<engine::Behaviour> m_Window;
};
