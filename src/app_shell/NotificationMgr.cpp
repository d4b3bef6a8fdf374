/*
 * Plans a reminder when the app is paused and cancels planned ones when it starts or resumes. The
 * title and text come from RedPointMgr at the moment of pausing, so they reflect the player's
 * shared comments at that time. A failed scheduling is only logged; the next pause tries again.
 */
#include "app_shell/NotificationMgr.h"

#include "ads_analytics/EventMgr.h"
#include "app_shell/RedPointMgr.h"
#include "engine/core/log.h"
#include "framework/time/LocalTime.h"
#include "platform/local_notifications.h"

void NotificationMgr::OnInit() {
  platform::LocalNotifications& service = platform::LocalNotifications::Get();
  if (service.LaunchIntent()) EventMgr::SendOpenFromPush();
  service.CancelAll();
}

void NotificationMgr::OnApplicationPause(bool paused) {
  if (paused) SendDailyNotification();
  else platform::LocalNotifications::Get().CancelAll();
}

// Date() drops the time of day before the days are added, so 31 December at 00:05 and at 23:50
// both give 2 January at 10:00.
engine::DateTime NotificationMgr::DailyFireTime(engine::DateTime localNow) {
  return localNow.Date().AddDays(kDaysAhead).AddHours(kFireHour);
}

void NotificationMgr::SendDailyNotification() {
  platform::LocalNotifications& service = platform::LocalNotifications::Get();
  service.RegisterChannel({dailyPushID, "Default Channel", "Generic notifications", 3});
  platform::LocalNotification notification;
  notification.channel = dailyPushID;
  notification.title = RedPointMgr::GetPushTitle();
  notification.text = RedPointMgr::GetPushContent();
  notification.fireLocal = DailyFireTime(LocalTime::Now());
  notification.repeatSeconds = kRepeatSeconds;
  notification.intent = kIntentData;
  notification.smallIcon = "small";
  notification.largeIcon = "large";
  if (!service.Schedule(std::move(notification)))
    LOG_WARNING("NotificationMgr: the daily notification could not be planned");
}
