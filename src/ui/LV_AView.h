#pragma once

#include "engine/core/behaviour.h"

// A plain view base: Init runs the overridable OnInit once asked. Kept for views that are not windows.
class LV_AView : public engine::Behaviour {
 public:
  void Init() { OnInit(); }

 protected:
  virtual void OnInit() {}
};
