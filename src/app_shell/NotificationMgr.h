#pragma once

#include <string>

#include "engine/core/date_time.h"
#include "framework/SceneSingleton.h"

// The local notifications: one daily reminder is planned whenever the app goes to the background and every planned
// one is cancelled when it returns, so a reminder only ever fires while the app is away. At its start it reports an
// opening from a notification (once) and cancels what an earlier run left planned. Main thread.
class NotificationMgr : public SceneSingleton<NotificationMgr> {
 public:
  std::string dailyPushID = "dailyPushID1";

  static constexpr int kFireHour = 10;
  static constexpr int kDaysAhead = 2;
  static constexpr int64_t kRepeatSeconds = 24 * 60 * 60;
  static constexpr const char* kIntentData = "{\"title\": \"Notification 1\", \"data\": \"200\"}";

  // Registers the channel and plans the daily reminder.
  void SendDailyNotification();
  // 10:00:00 local time on the calendar day two days after localNow's day (across month and year ends).
  static engine::DateTime DailyFireTime(engine::DateTime localNow);

  void OnApplicationPause(bool paused) override;

 protected:
  void OnInit() override;
};
