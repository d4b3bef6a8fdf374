#pragma once

#include "framework/LVSingleton.h"

// The one place that turns view clicks into window changes.
class UILogicController : public LVSingleton<UILogicController> {
 protected:
  void OnInit() override;
};
