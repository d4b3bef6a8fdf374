#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/host_activity.h"

namespace platform {

// A host-side object that host code calls back by method name: what the engine's bridge exposes to the phone as an
// implementation of a host interface. `invoke` gets the method name and its arguments.
struct HostProxy {
  std::string interfaceName;
  std::function<void(const std::string& method, const std::vector<HostValue>& args)> invoke;
};

// The app's own plug-in class on the host ("com.android.util.velmoplugin.VelmoPlugin"), on Linux: its two methods
// are recorded calls that answer nothing ("setListener" keeps the listener; "CustumEvent" takes an event id and a
// host hash map of texts). A test can make the plug-in call the listener it was given. Main thread.
class HostPlugin {
 public:
  static constexpr const char* kClassName = "com.android.util.velmoplugin.VelmoPlugin";
  struct Call {
    std::string method;
    std::vector<HostValue> args;
    std::vector<std::pair<std::string, std::string>> map;  // the hash map argument, in "put" order
  };

  // The plug-in object of a host class; null for a class the host does not know.
  static HostPlugin* Obtain(std::string_view className);

  void setListener(std::shared_ptr<HostProxy> listener);
  void CustumEvent(const std::string& eventId, std::vector<std::pair<std::string, std::string>> map);

  // Calls the listener's method as the plug-in would; false when it has none.
  bool CallListener(const std::string& method, const std::vector<HostValue>& args = {});
  std::vector<Call> Calls() const;
  // Forgets the calls and the listener (tests, world reset).
  void Reset();

 private:
  mutable std::mutex mutex_;
  std::vector<Call> calls_;
  std::shared_ptr<HostProxy> listener_;
};

}  // namespace platform
