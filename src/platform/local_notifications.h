#pragma once

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/date_time.h"

namespace platform {

struct NotificationChannel {
  std::string id;
  std::string name;
  std::string description;
  int importance = 3;  // the phone's "default"
};

struct LocalNotification {
  int id = 0;  // given by Schedule
  std::string channel;
  std::string title;
  std::string text;
  engine::DateTime fireLocal;  // local wall-clock time of the first showing
  int64_t repeatSeconds = 0;   // 0: once
  std::string intent;          // handed back to the app when it is opened from the notification
  std::string smallIcon;
  std::string largeIcon;
  int shown = 0;  // how often it came due
};

// The phone's local notifications. Every schedule and cancel is recorded in a JSON file of the data folder
// ("notifications.json": the system setting "allowed", the channels, the scheduled notifications and the latest
// cancelled ones), so a run can be checked afterwards and a restart still knows what was planned. A notification
// that comes due is shown on the desktop (notify-send) only while the window app runs (EnableDesktopNotifications),
// the setting allows it and the program is on PATH; headless runs and tests only record. Any thread.
class LocalNotifications {
 public:
  static constexpr size_t kKeptCancelled = 32;
  static constexpr const char* kFileName = "notifications.json";

  static LocalNotifications& Get();

  // The data folder; reads what an earlier run recorded there. Empty keeps everything in memory.
  void SetDataFolder(const std::filesystem::path& folder);
  std::filesystem::path RecordFile() const;

  void RegisterChannel(const NotificationChannel& channel);  // a known id is updated
  // The notification's id; none (logged) for a channel that was never registered or a zero fire time.
  [[nodiscard]] std::optional<int> Schedule(LocalNotification notification);
  void CancelAll();
  std::vector<LocalNotification> Scheduled() const;
  std::vector<LocalNotification> Cancelled() const;  // oldest first, the newest kKeptCancelled
  std::vector<NotificationChannel> Channels() const;

  // The system's per-app notification setting (kept in the record file; on unless the file says otherwise).
  bool Allowed() const;
  void SetAllowed(bool allowed);

  // The app was started by tapping a notification: the intent of the newest recorded one (empty when none was
  // recorded). Set before the app's start, kept until Reset.
  void MarkOpenedFromNotification();
  std::optional<std::string> LaunchIntent() const;

  // Marks every notification whose fire time is at or before localNow as shown (a repeating one moves on to its
  // next time after localNow, a single one is removed) and, when desktop showing is on, allowed and notify-send
  // exists, shows each that came due since showing was switched on (one that fell due while no window ran is
  // recorded, not shown late at the next start). Answers how many came due.
  int DeliverDue(engine::DateTime localNow);
  bool DesktopShowing() const;

  // Everything back to a fresh start in memory (no data folder, allowed, not opened from a notification).
  void Reset();

 private:
  friend void EnableDesktopNotifications();
  void SetDesktopShowing(bool on);
  void LoadLocked();
  void WriteLocked() const;

  mutable std::mutex mutex_;
  std::filesystem::path folder_;
  std::vector<NotificationChannel> channels_;
  std::vector<LocalNotification> scheduled_;
  std::vector<LocalNotification> cancelled_;
  int nextId_ = 1;
  bool allowed_ = true;
  bool desktop_ = false;
  engine::DateTime desktopSince_;  // local time at which desktop showing was switched on
  bool openedFromNotification_ = false;
};

// The argument vector that shows a notification on the desktop: program, fixed options, then "--" so that a title
// or text beginning with "-" is never read as an option.
std::vector<std::string> NotifySendArguments(const LocalNotification& notification);

// The one switch that lets due notifications reach the desktop, checked once a second of real time; the app's
// composition root calls it for windowed runs only.
void EnableDesktopNotifications();

}  // namespace platform
