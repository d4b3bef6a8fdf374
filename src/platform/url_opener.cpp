/*
 * Records each address given to it and, when launching is switched on and the address passes a
 * check, starts xdg-open with it. Open copies the switch under the lock, then records, logs and
 * launches without it, and locks again only to store the pid. An address that is refused or not
 * launched is thus still in the list and the event record.
 */
#include "platform/url_opener.h"

#include "engine/core/log.h"
#include "platform/detached_launch.h"
#include "platform/event_recorder.h"

namespace platform {
namespace {

bool SafeToLaunch(const std::string& url) {
  if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0 && url.rfind("mailto:", 0) != 0) return false;
  // As unsigned values, bytes from 0x80 up pass; as signed ones they could be negative and fail
  // the test.
  for (unsigned char c : url)
    if (c < 0x21 || c == 0x7F) return false;  // no spaces or control characters reach the handler
  return true;
}

}  // namespace

UrlOpener& UrlOpener::Get() {
  static UrlOpener opener;
  return opener;
}

void UrlOpener::Open(const std::string& url) {
  bool allowed;
  {
    std::lock_guard lock(mutex_);
    opened_.Push(url);
    allowed = allowed_;
  }
  EventRecorder::Get().Record(EventRecorder::kHost, "open_url", {{"url", url}});
  LOG_INFO("open url: " + url);
  if (!allowed) return;
  if (!SafeToLaunch(url)) {
    LOG_WARNING("open url: not handed to the desktop (only http, https and mailto addresses without blanks are)");
    return;
  }
  std::optional<pid_t> pid = LaunchDetached({"xdg-open", url});
  // A failed launch leaves the pid of the earlier one in place.
  if (!pid) return;
  std::lock_guard lock(mutex_);
  lastLaunched_ = pid;
}

std::vector<std::string> UrlOpener::Opened() const {
  std::lock_guard lock(mutex_);
  return opened_.Snapshot();
}

bool UrlOpener::LaunchAllowed() const {
  std::lock_guard lock(mutex_);
  return allowed_;
}

std::optional<pid_t> UrlOpener::LastLaunched() const {
  std::lock_guard lock(mutex_);
  return lastLaunched_;
}

void UrlOpener::SetLaunchAllowed(bool allowed) {
  std::lock_guard lock(mutex_);
  allowed_ = allowed;
}

void UrlOpener::Reset() {
  std::lock_guard lock(mutex_);
  opened_.Clear();
  lastLaunched_.reset();
  allowed_ = false;
}

void EnableDesktopLinkLaunching() { UrlOpener::Get().SetLaunchAllowed(true); }

}  // namespace platform
