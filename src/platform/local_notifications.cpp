/*
 * Keeps planned and cancelled notifications in memory, mirrors them to a JSON file and starts
 * notify-send for those that come due. A channel has to be registered before Schedule accepts a
 * notification for it; CancelAll moves what is planned to the cancelled list, while DeliverDue
 * removes or advances what is due. These steps, like a change of the permission, rewrite the whole
 * file with the mutex held, and SetDataFolder reads it back. Once desktop showing is enabled, a
 * frame handler polls DeliverDue with the device's local time.
 */
#include "platform/local_notifications.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/device_clock.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "platform/detached_launch.h"

namespace platform {
namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kNotifySend = "notify-send";

Json ToJson(const NotificationChannel& c) {
  return Json{{"id", c.id}, {"name", c.name}, {"importance", c.importance}, {"description", c.description}};
}

// The keys here have to match those NotificationFrom reads: a renamed key would load as its
// default, and a lost "fire_local" or "id" would drop the record.
Json ToJson(const LocalNotification& n) {
  return Json{{"id", n.id},
              {"channel", n.channel},
              {"title", n.title},
              {"text", n.text},
              {"fire_local", n.fireLocal.ToString()},
              {"repeat_seconds", n.repeatSeconds},
              {"intent", n.intent},
              {"small_icon", n.smallIcon},
              {"large_icon", n.largeIcon},
              {"shown", n.shown}};
}

// A record written by an earlier run; anything unreadable is dropped (the file is ours, but may be edited by hand).
std::optional<LocalNotification> NotificationFrom(const Json& j) {
  if (!j.is_object()) return std::nullopt;
  LocalNotification n;
  n.id = j.value("id", 0);
  n.channel = j.value("channel", std::string());
  n.title = j.value("title", std::string());
  n.text = j.value("text", std::string());
  const std::optional<engine::DateTime> fire = engine::DateTime::Parse(j.value("fire_local", std::string()));
  // A missing id reads as 0 and is refused, because Schedule hands out ids from 1. Without a fire
  // time that parses there is nothing to plan, so the record goes too.
  if (!fire || n.id <= 0) return std::nullopt;
  n.fireLocal = *fire;
  // A negative period counts as "once", the same rule Schedule applies.
  n.repeatSeconds = std::max<int64_t>(0, j.value("repeat_seconds", int64_t{0}));
  n.intent = j.value("intent", std::string());
  n.smallIcon = j.value("small_icon", std::string());
  n.largeIcon = j.value("large_icon", std::string());
  n.shown = j.value("shown", 0);
  return n;
}

bool IsExecutableOnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  if (!path) return false;
  std::stringstream dirs{std::string(path)};
  for (std::string dir; std::getline(dirs, dir, ':');) {
    if (dir.empty()) continue;
    const std::string candidate = dir + "/" + program;
    // This checks for execute permission, so a plain file of that name in an earlier directory
    // does not end the search.
    if (::access(candidate.c_str(), X_OK) == 0) return true;
  }
  return false;
}

}  // namespace

LocalNotifications& LocalNotifications::Get() {
  static LocalNotifications instance;
  return instance;
}

// Switching folders replaces the state instead of merging it: lists, ids and permission return to
// their defaults before the new folder's file is read. Desktop showing and the
// opened-from-notification mark are left as they were.
void LocalNotifications::SetDataFolder(const std::filesystem::path& folder) {
  std::lock_guard lock(mutex_);
  folder_ = folder;
  channels_.clear();
  scheduled_.clear();
  cancelled_.clear();
  nextId_ = 1;
  allowed_ = true;
  if (!folder_.empty()) LoadLocked();
}

std::filesystem::path LocalNotifications::RecordFile() const {
  std::lock_guard lock(mutex_);
  return folder_.empty() ? std::filesystem::path() : folder_ / kFileName;
}

// The caller holds mutex_, which is not recursive, so neither this method nor WriteLocked may call
// the public methods that lock it. The lists are appended to, hence SetDataFolder clears them
// first.
void LocalNotifications::LoadLocked() {
  std::ifstream in(folder_ / kFileName);
  if (!in) return;
  // With exceptions switched off, a syntax error gives a discarded value, which is no object and
  // so ends in the warning below.
  const Json doc = Json::parse(in, nullptr, false);
  if (!doc.is_object()) {
    LOG_WARNING("LocalNotifications: the record file is not a JSON object; starting with none planned");
    return;
  }
  allowed_ = doc.value("allowed", true);
  if (const auto it = doc.find("channels"); it != doc.end() && it->is_array())
    for (const Json& c : *it)
      if (c.is_object() && c.value("id", std::string()) != "")
        channels_.push_back({c.value("id", std::string()), c.value("name", std::string()),
                             c.value("description", std::string()), c.value("importance", 3)});
  for (const char* list : {"scheduled", "cancelled"}) {
    const auto it = doc.find(list);
    if (it == doc.end() || !it->is_array()) continue;
    for (const Json& j : *it) {
      std::optional<LocalNotification> n = NotificationFrom(j);
      if (!n) continue;
      // New ids continue above the loaded ones from both lists: if the highest id in the file is
      // 7, the next notification gets 8. LaunchIntent relies on this, as it takes the highest id
      // for the newest.
      nextId_ = std::max(nextId_, n->id + 1);
      (std::string(list) == "scheduled" ? scheduled_ : cancelled_).push_back(std::move(*n));
    }
  }
}

void LocalNotifications::WriteLocked() const {
  if (folder_.empty()) return;
  Json doc = Json::object();
  doc["allowed"] = allowed_;
  doc["channels"] = Json::array();
  for (const NotificationChannel& c : channels_) doc["channels"].push_back(ToJson(c));
  doc["scheduled"] = Json::array();
  for (const LocalNotification& n : scheduled_) doc["scheduled"].push_back(ToJson(n));
  doc["cancelled"] = Json::array();
  for (const LocalNotification& n : cancelled_) doc["cancelled"].push_back(ToJson(n));
  // Written beside and moved over, so a reader never sees half a file.
  std::error_code ec;
  std::filesystem::create_directories(folder_, ec);
  const std::filesystem::path file = folder_ / kFileName;
  const std::filesystem::path part = folder_ / (std::string(kFileName) + ".part");
  {
    std::ofstream out(part, std::ios::trunc);
    // Text that is not valid UTF-8 gets replacement characters; the default handler would throw
    // instead, in the middle of a save.
    out << doc.dump(2, ' ', false, Json::error_handler_t::replace) << '\n';
    // Flushing brings a write error to light before the rename, so a failed write leaves the
    // previous record in place. The surrounding block closes the stream before the file is moved.
    if (!out.flush()) {
      LOG_WARNING("LocalNotifications: could not write " + part.string());
      return;
    }
  }
  std::filesystem::rename(part, file, ec);
  if (ec) LOG_WARNING("LocalNotifications: could not replace " + file.string() + ": " + ec.message());
}

void LocalNotifications::RegisterChannel(const NotificationChannel& channel) {
  std::lock_guard lock(mutex_);
  auto it = std::find_if(channels_.begin(), channels_.end(), [&](const auto& c) { return c.id == channel.id; });
  if (it != channels_.end()) *it = channel;
  else channels_.push_back(channel);
  WriteLocked();
}

std::optional<int> LocalNotifications::Schedule(LocalNotification notification) {
  std::lock_guard lock(mutex_);
  const bool known =
      std::any_of(channels_.begin(), channels_.end(), [&](const auto& c) { return c.id == notification.channel; });
  if (!known) {
    LOG_WARNING("LocalNotifications: no channel '" + notification.channel + "'; the notification is not planned");
    return std::nullopt;
  }
  if (notification.fireLocal.Ticks() == 0) {
    LOG_WARNING("LocalNotifications: a notification without a fire time is not planned");
    return std::nullopt;
  }
  // Whatever id and shown count the caller filled in are overwritten. The id is taken only after
  // both checks, so a refused notification uses none up.
  notification.id = nextId_++;
  notification.repeatSeconds = std::max<int64_t>(0, notification.repeatSeconds);
  notification.shown = 0;
  scheduled_.push_back(std::move(notification));
  WriteLocked();
  // The parameter has been moved from, so the id is read from the stored element.
  return scheduled_.back().id;
}

void LocalNotifications::CancelAll() {
  std::lock_guard lock(mutex_);
  // With nothing planned the lists stay as they are and the file is not rewritten.
  if (scheduled_.empty()) return;
  for (LocalNotification& n : scheduled_) cancelled_.push_back(std::move(n));
  scheduled_.clear();
  // New entries are appended, so the oldest stand at the front: with 40 in the list, the first 8
  // are erased and 32 stay.
  if (cancelled_.size() > kKeptCancelled)
    cancelled_.erase(cancelled_.begin(), cancelled_.end() - static_cast<std::ptrdiff_t>(kKeptCancelled));
  WriteLocked();
}

std::vector<LocalNotification> LocalNotifications::Scheduled() const {
  std::lock_guard lock(mutex_);
  return scheduled_;
}

std::vector<LocalNotification> LocalNotifications::Cancelled() const {
  std::lock_guard lock(mutex_);
  return cancelled_;
}

std::vector<NotificationChannel> LocalNotifications::Channels() const {
  std::lock_guard lock(mutex_);
  return channels_;
}

bool LocalNotifications::Allowed() const {
  std::lock_guard lock(mutex_);
  return allowed_;
}

void LocalNotifications::SetAllowed(bool allowed) {
  std::lock_guard lock(mutex_);
  allowed_ = allowed;
  WriteLocked();
}

void LocalNotifications::MarkOpenedFromNotification() {
  std::lock_guard lock(mutex_);
  openedFromNotification_ = true;
}

// Three answers are possible: none when the app was not opened from a notification, an empty text
// when it was but no notification is held, and otherwise the intent of the one with the highest
// id, whichever list it is in.
std::optional<std::string> LocalNotifications::LaunchIntent() const {
  std::lock_guard lock(mutex_);
  if (!openedFromNotification_) return std::nullopt;
  // The newest recorded notification is the one the player tapped: planned ones are cancelled at the app's start.
  const LocalNotification* newest = nullptr;
  for (const auto* list : {&cancelled_, &scheduled_})
    for (const LocalNotification& n : *list)
      if (!newest || n.id > newest->id) newest = &n;
  return newest ? newest->intent : std::string();
}

// Works in two stages: the lists are updated and saved under the lock, then processes are started
// from copies after it is released, so other threads do not wait for the launches.
int LocalNotifications::DeliverDue(engine::DateTime localNow) {
  std::vector<LocalNotification> due;
  int missed = 0;
  bool show = false;
  {
    std::lock_guard lock(mutex_);
    for (auto it = scheduled_.begin(); it != scheduled_.end();) {
      if (it->fireLocal > localNow) {
        ++it;
        continue;
      }
      // Counted before the copy is taken, so the copy in due includes this showing but still
      // carries the original fire time, not the next one.
      ++it->shown;
      // A notification from before desktop showing was switched on counts as missed: it is marked
      // and answered for, but not put on the screen.
      if (it->fireLocal >= desktopSince_) due.push_back(*it);
      else ++missed;
      if (it->repeatSeconds <= 0) {
        it = scheduled_.erase(it);
        continue;
      }
      // One showing however long the app was away: the next time is the first repeat after now.
      const int64_t step = it->repeatSeconds * engine::TimeSpan::kTicksPerSecond;
      // For a 60-second repeat planned for 10:00:00 and a check at 10:02:30, behind is 150
      // seconds, 150 / 60 gives 2 whole steps, and adding 3 steps leads to 10:03:00. When the
      // check falls exactly on the fire time, behind is 0 and one step is added, so the result is
      // later than localNow in both cases. The division cannot be by zero, because periods of 0 or
      // less were erased above.
      const int64_t behind = (localNow - it->fireLocal).ticks;
      it->fireLocal = it->fireLocal.AddTicks((behind / step + 1) * step);
      ++it;
    }
    if (due.empty() && missed == 0) return 0;
    WriteLocked();
    // The switches are read while the lock is still held, so the decision belongs to the same
    // state as the list.
    show = desktop_ && allowed_ && !due.empty();
  }
  const int count = static_cast<int>(due.size()) + missed;
  if (!show) return count;
  if (!IsExecutableOnPath(kNotifySend)) {
    LOG_INFO("LocalNotifications: notify-send is not installed; the notification is recorded only");
    return count;
  }
  // A failed launch is ignored: the notification is already recorded as shown and is not tried
  // again.
  for (const LocalNotification& n : due) (void)LaunchDetached(NotifySendArguments(n));
  return count;
}

bool LocalNotifications::DesktopShowing() const {
  std::lock_guard lock(mutex_);
  return desktop_;
}

void LocalNotifications::SetDesktopShowing(bool on) {
  const engine::DateTime now = engine::DeviceClock::LocalNow();
  std::lock_guard lock(mutex_);
  // Only the change from off to on moves the starting time. Setting it on each call would turn
  // notifications that fell due between two calls into missed ones.
  if (on && !desktop_) desktopSince_ = now;
  desktop_ = on;
}

// Only memory is cleared, and the record file stays on disk. With the folder empty, later changes
// are not written until SetDataFolder is called again.
void LocalNotifications::Reset() {
  std::lock_guard lock(mutex_);
  folder_.clear();
  channels_.clear();
  scheduled_.clear();
  cancelled_.clear();
  nextId_ = 1;
  allowed_ = true;
  desktop_ = false;
  desktopSince_ = {};
  openedFromNotification_ = false;
}

std::vector<std::string> NotifySendArguments(const LocalNotification& notification) {
  std::vector<std::string> argv = {kNotifySend, "--app-name=Brimvale", "--urgency=normal"};
  if (!notification.channel.empty()) argv.push_back("--category=" + notification.channel);
  argv.push_back("--");
  argv.push_back(notification.title);
  argv.push_back(notification.text);
  return argv;
}

void EnableDesktopNotifications() {
  // Done before the registration check, so a call after Reset switches showing on again without
  // adding a second handler.
  LocalNotifications::Get().SetDesktopShowing(true);
  // A registration for the whole process: one checker, polling once a second of real time.
  static bool registered = false;
  if (registered) return;
  registered = true;
  engine::Engine::AddPhaseHandler(engine::FramePhase::PlatformEvents, [] {
    static double next = 0;
    const double now = engine::Time::Real();
    // The second condition covers a clock that jumps back: with next at 50 and now at 0, waiting
    // for 50 would stall the checks, but 0 lies below 49, so the check runs and next becomes 1.
    if (now < next && now >= next - 1.0) return;
    next = now + 1.0;
    LocalNotifications& service = LocalNotifications::Get();
    if (service.DesktopShowing()) (void)service.DeliverDue(engine::DeviceClock::LocalNow());
  });
}

}  // namespace platform
