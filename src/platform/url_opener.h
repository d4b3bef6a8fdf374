#pragma once

#include <mutex>
#include <string>
#include <vector>

namespace platform {

// Opening an address with the system's handler. Every address is recorded (service "host", name "open_url");
// the desktop passes http(s) and mailto addresses to xdg-open, by argv without a shell, only when allowed.
class UrlOpener {
 public:
  static UrlOpener& Get();
  void Open(const std::string& url);
  std::vector<std::string> Opened() const;
  void SetLaunchAllowed(bool allowed);
  void Reset();

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> opened_;
  bool allowed_ = false;
};

}  // namespace platform
