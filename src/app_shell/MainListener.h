#pragma once

#include "framework/LVSingleton.h"

// The app-level listener: remembers the picture being painted and opens the start-up window.
class MainListener : public LVSingleton<MainListener> {
 protected:
  void OnInit() override;
};
