/*
 * Answers the game's analytics calls locally. Events and user properties go to EventRecorder, and
 * the asynchronous queries reply through DeliverLater with values that the setters can change.
 * Dynamic links wait in a queue until a handler exists. mutex_ guards the status, the instance id,
 * the handler and the waiting links.
 */
#include "platform/analytics_service.h"

#include "platform/deliver.h"
#include "platform/event_recorder.h"

namespace platform {

std::string_view AnalyticsService::StatusName(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::Available: return "Available";
    case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
    case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
    case DependencyStatus::UnavailablePermission: return "UnavailablePermission";
    case DependencyStatus::UnavailableUpdaterequired: return "UnavailableUpdaterequired";
    case DependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
    case DependencyStatus::UnavailableOther: return "UnavailableOther";
  }
  // Reached for a value outside the enumerators, which is reported as the general failure.
  return "UnavailableOther";
}

AnalyticsService& AnalyticsService::Get() {
  static AnalyticsService service;
  return service;
}

void AnalyticsService::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
  DependencyStatus status;
  {
    // The status is copied under the lock and the lock released before recording and delivery. The
    // answer is thus fixed at the call: a later SetDependencyStatus does not alter it.
    std::lock_guard lock(mutex_);
    status = status_;
  }
  EventRecorder::Get().Record(EventRecorder::kAnalyticsSdk, "dependency_check",
                              {{"status", std::string(StatusName(status))}});
  DeliverLater([done = std::move(done), status] {
    if (done) done(status);
  });
}

void AnalyticsService::LogEvent(std::string_view name) { LogEvent(name, {}); }

void AnalyticsService::LogEvent(std::string_view name, const std::vector<Parameter>& parameters) {
  // Starts as an object, since a default JSON value is null and an event without parameters would
  // be recorded as null instead of {}.
  nlohmann::ordered_json params = nlohmann::ordered_json::object();
  for (const auto& p : parameters) {
    // Stores the value in the type it holds, so numbers are not turned into text. If a name occurs
    // twice, the later value wins.
    std::visit([&](const auto& v) { params[p.name] = v; }, p.value);
  }
  EventRecorder::Get().Record(EventRecorder::kAnalytics, name, std::move(params));
}

void AnalyticsService::SetUserProperty(std::string_view name, std::string_view value) {
  EventRecorder::Get().Record(EventRecorder::kUserProperty, name, {{"value", std::string(value)}});
}

void AnalyticsService::GetAnalyticsInstanceIdAsync(std::function<void(std::string)> done) {
  std::string id;
  {
    std::lock_guard lock(mutex_);
    id = instance_id_;
  }
  DeliverLater([done = std::move(done), id] {
    if (done) done(id);
  });
}

void AnalyticsService::SetDynamicLinkHandler(std::function<void(std::string url)> handler) {
  std::lock_guard lock(mutex_);
  link_handler_ = std::move(handler);
  // Links that came in before the handler are handed over now, in order of arrival. An empty
  // handler leaves them waiting.
  DeliverPendingLinksLocked();
}

void AnalyticsService::SetDependencyStatus(DependencyStatus status) {
  std::lock_guard lock(mutex_);
  status_ = status;
}

void AnalyticsService::SetInstanceId(std::string id) {
  std::lock_guard lock(mutex_);
  instance_id_ = std::move(id);
}

void AnalyticsService::InjectDynamicLink(std::string url) {
  std::lock_guard lock(mutex_);
  pending_links_.push_back(std::move(url));
  DeliverPendingLinksLocked();
}

// Call with mutex_ held, as it reads the handler and empties the queue without locking.
void AnalyticsService::DeliverPendingLinksLocked() {
  if (!link_handler_) return;
  for (auto& url : pending_links_) {
    EventRecorder::Get().Record(EventRecorder::kAnalyticsSdk, "dynamic_link", {{"url", url}});
    // Each delivery carries its own copy of the handler, so replacing the handler later does not
    // redirect links already handed over. The URL is moved here, so it has to be recorded first.
    DeliverLater([handler = link_handler_, url = std::move(url)] { handler(url); });
  }
  pending_links_.clear();
}

void AnalyticsService::Reset() {
  std::lock_guard lock(mutex_);
  status_ = DependencyStatus::Available;
  instance_id_ = "desktop-analytics-instance";
  link_handler_ = nullptr;
  // Waiting links are dropped along with the handler, so the next handler gets only links injected
  // after the reset.
  pending_links_.clear();
}

}  // namespace platform
