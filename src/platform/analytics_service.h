#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform {

// Stand-in for the phone's analytics service: an asynchronous dependency check, events with typed parameters,
// user properties, the instance id and received dynamic links. Everything it is asked to send goes to the
// EventRecorder (service "analytics", user properties under "user_property"). Completions run on the main thread
// on a later frame (DeliverLater). Any thread may log.
class AnalyticsService {
 public:
  enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdaterequired,
    UnavailableUpdating,
    UnavailableOther
  };
  static std::string_view StatusName(DependencyStatus status);

  // The service takes three kinds of parameter value.
  struct Parameter {
    std::string name;
    std::variant<int64_t, double, std::string> value;
  };

  static AnalyticsService& Get();

  void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done);
  void LogEvent(std::string_view name);
  void LogEvent(std::string_view name, const std::vector<Parameter>& parameters);
  void SetUserProperty(std::string_view name, std::string_view value);
  void GetAnalyticsInstanceIdAsync(std::function<void(std::string)> done);

  // Received dynamic links go to the one handler; links that arrive before it is set wait for it.
  void SetDynamicLinkHandler(std::function<void(std::string url)> handler);

  // Knobs (tests, desktop settings).
  void SetDependencyStatus(DependencyStatus status);
  void SetInstanceId(std::string id);
  void InjectDynamicLink(std::string url);
  void Reset();

 private:
  void DeliverPendingLinksLocked();

  std::mutex mutex_;
  DependencyStatus status_ = DependencyStatus::Available;
  std::string instance_id_ = "desktop-analytics-instance";
  std::function<void(std::string)> link_handler_;
  std::vector<std::string> pending_links_;
};

}  // namespace platform
