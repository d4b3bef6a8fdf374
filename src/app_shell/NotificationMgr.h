#pragma once

#include "framework/SceneSingleton.h"

// The local notifications: the daily reminder planned when the app goes to the background.
class NotificationMgr : public SceneSingleton<NotificationMgr> {
 protected:
  void OnInit() override;
};
