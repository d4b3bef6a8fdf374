#pragma once

#include "framework/LVSingleton.h"

// The app-level listener of finishes: the rating prompt and the deep-link reward.
class MainListener_DZ : public LVSingleton<MainListener_DZ> {
 protected:
  void OnInit() override;
};
