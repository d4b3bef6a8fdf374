#pragma once

#include "framework/SceneSingleton.h"

// The red-dot badges: invented likes on the player's shared comments and the notification texts.
class RedPointMgr : public SceneSingleton<RedPointMgr> {
 protected:
  void OnInit() override;
};
