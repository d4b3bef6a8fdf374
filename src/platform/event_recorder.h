#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform {

// What the analytics, social and remote-configuration stand-ins were asked to send, one record per event, user
// property or app event. Parameters keep the order they were given in.
struct RecordedEvent {
  int64_t t_ms = 0;  // device clock, UTC milliseconds
  std::string service;
  std::string name;
  nlohmann::ordered_json params = nlohmann::ordered_json::object();
};

// Keeps every record in memory (tests read them) and appends it as one JSON line {t, service, name, params} to
// "<data>/analytics/events.jsonl" when a data folder is set. Any thread.
class EventRecorder {
 public:
  static EventRecorder& Get();

  // The private data folder; empty keeps the records in memory only.
  void SetDataFolder(std::filesystem::path folder);
  std::filesystem::path LogFile() const;
  void SetClock(std::function<int64_t()> utc_ms);

  void Record(std::string_view service, std::string_view name,
              nlohmann::ordered_json params = nlohmann::ordered_json::object());

  std::vector<RecordedEvent> Events() const;
  std::vector<RecordedEvent> EventsOf(std::string_view service) const;
  std::vector<std::string> NamesOf(std::string_view service) const;
  void Clear();

  static constexpr std::string_view kAnalytics = "analytics";
  // The service's own steps (dependency check, received links), kept apart from the events the app sent.
  static constexpr std::string_view kAnalyticsSdk = "analytics_sdk";
  static constexpr std::string_view kUserProperty = "user_property";
  static constexpr std::string_view kSocial = "social";
  static constexpr std::string_view kRemoteConfig = "remote_config";
  static constexpr std::string_view kHost = "host";
  // Events and launch values the app hands to the host activity's own analytics SDK.
  static constexpr std::string_view kHostAnalytics = "host_analytics";
  // What the app handed to SDK operations that are empty in this version (user properties, launch events):
  // recorded so it can be read, sent to no service.
  static constexpr std::string_view kNotSent = "not_sent";

 private:
  mutable std::mutex mutex_;
  std::filesystem::path folder_;
  std::function<int64_t()> clock_;
  std::vector<RecordedEvent> events_;
};

}  // namespace platform
