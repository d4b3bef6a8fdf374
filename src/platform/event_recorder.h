#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/bounded_ring.h"

namespace platform {

// What the analytics, social and remote-configuration stand-ins were asked to send, one record per event, user
// property or app event. Parameters keep the order they were given in.
struct RecordedEvent {
  int64_t t_ms = 0;  // device clock, UTC milliseconds
  std::string service;
  std::string name;
  nlohmann::ordered_json params = nlohmann::ordered_json::object();
};

// Keeps the newest records in memory (tests and tools read them) and appends each as one JSON line
// {t, service, name, params} to "<data>/analytics/events.jsonl" when a data folder is set. The file is opened once
// per data folder, begins each run with a run-start record (service "recorder", name "run_start") and is rotated
// when a line would take it past its size bound: the full file becomes "events.jsonl.1" (one old file kept) and a
// new one is begun. Any thread.
class EventRecorder {
 public:
  static constexpr size_t kDefaultMemoryRecords = 20000;
  static constexpr uintmax_t kDefaultFileBytes = uintmax_t{8} << 20;

  static EventRecorder& Get();
  ~EventRecorder();

  // The private data folder; empty keeps the records in memory only. Opens the file and writes the run start.
  void SetDataFolder(std::filesystem::path folder);
  std::filesystem::path LogFile() const;
  std::filesystem::path OldLogFile() const;  // the one rotated file kept
  void SetClock(std::function<int64_t()> utc_ms);
  // Bounds (defaults above); 0 keeps one record / rotates before every line.
  void SetMemoryLimit(size_t records);
  void SetFileLimit(uintmax_t bytes);

  void Record(std::string_view service, std::string_view name,
              nlohmann::ordered_json params = nlohmann::ordered_json::object());

  std::vector<RecordedEvent> Events() const;
  std::vector<RecordedEvent> EventsOf(std::string_view service) const;
  std::vector<std::string> NamesOf(std::string_view service) const;
  // Records that left the memory ring since the last Clear.
  size_t DroppedFromMemory() const;
  void Clear();

  static constexpr std::string_view kAnalytics = "analytics";
  // The service's own steps (dependency check, received links), kept apart from the events the app sent.
  static constexpr std::string_view kAnalyticsSdk = "analytics_sdk";
  static constexpr std::string_view kUserProperty = "user_property";
  static constexpr std::string_view kSocial = "social";
  static constexpr std::string_view kRemoteConfig = "remote_config";
  static constexpr std::string_view kHost = "host";
  // What the simulated ad network reported to the app (loaded, displayed, reward, hidden...).
  static constexpr std::string_view kAdNetwork = "ad_network";
  // Events and launch values the app hands to the host activity's own analytics SDK.
  static constexpr std::string_view kHostAnalytics = "host_analytics";
  // What the app handed to SDK operations that are empty in this version (user properties, launch events):
  // recorded so it can be read, sent to no service.
  static constexpr std::string_view kNotSent = "not_sent";
  // The recorder's own lines (the run start).
  static constexpr std::string_view kRecorder = "recorder";

 private:
  EventRecorder();
  void RecordLocked(std::string_view service, std::string_view name, nlohmann::ordered_json params,
                    std::string& warning);
  void WriteLineLocked(const std::string& line, std::string& warning);
  void OpenLocked(std::string& warning);
  void CloseLocked();

  mutable std::mutex mutex_;
  std::filesystem::path folder_;
  std::function<int64_t()> clock_;
  BoundedRing<RecordedEvent> events_;
  std::FILE* file_ = nullptr;
  uintmax_t fileBytes_ = 0;
  uintmax_t fileLimit_ = kDefaultFileBytes;
  bool writeFailed_ = false;  // said once per opened file
};

}  // namespace platform
