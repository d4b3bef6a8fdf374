#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

#include "platform/bounded_ring.h"

namespace platform {

// Opening an address with the system's handler. Every address is recorded (service "host", name "open_url") and
// the newest kKeptLinks are kept for reading back. Only once EnableDesktopLinkLaunching() was called (the window
// app's start-up; headless runs and tests never launch anything unless they call it) are http(s) and mailto
// addresses handed to xdg-open, by argv without a shell; the child is reaped when it ends.
class UrlOpener {
 public:
  static constexpr size_t kKeptLinks = 256;
  static UrlOpener& Get();
  void Open(const std::string& url);
  std::vector<std::string> Opened() const;
  bool LaunchAllowed() const;
  // The pid of the last handler started (none before the first), for checks that it ran and was reaped.
  std::optional<pid_t> LastLaunched() const;
  void Reset();

 private:
  friend void EnableDesktopLinkLaunching();
  void SetLaunchAllowed(bool allowed);

  mutable std::mutex mutex_;
  BoundedRing<std::string> opened_{kKeptLinks};
  std::optional<pid_t> lastLaunched_;
  bool allowed_ = false;
};

// The one switch that lets links reach the desktop's handler; the app's composition root calls it for windowed
// runs only.
void EnableDesktopLinkLaunching();

}  // namespace platform
