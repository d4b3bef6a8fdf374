#include "platform/event_recorder.h"

#include <chrono>
#include <fstream>

#include "engine/core/log.h"

namespace platform {

EventRecorder& EventRecorder::Get() {
  static EventRecorder recorder;
  return recorder;
}

void EventRecorder::SetDataFolder(std::filesystem::path folder) {
  std::lock_guard lock(mutex_);
  folder_ = std::move(folder);
}

std::filesystem::path EventRecorder::LogFile() const {
  std::lock_guard lock(mutex_);
  if (folder_.empty()) return {};
  return folder_ / "analytics" / "events.jsonl";
}

void EventRecorder::SetClock(std::function<int64_t()> utc_ms) {
  std::lock_guard lock(mutex_);
  clock_ = std::move(utc_ms);
}

void EventRecorder::Record(std::string_view service, std::string_view name, nlohmann::ordered_json params) {
  std::lock_guard lock(mutex_);
  RecordedEvent event;
  event.t_ms = clock_ ? clock_()
                      : std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count();
  event.service = service;
  event.name = name;
  event.params = params.is_object() ? std::move(params) : nlohmann::ordered_json::object();
  if (!folder_.empty()) {
    nlohmann::ordered_json line;
    line["t"] = event.t_ms;
    line["service"] = event.service;
    line["name"] = event.name;
    line["params"] = event.params;
    std::error_code ec;
    std::filesystem::create_directories(folder_ / "analytics", ec);
    std::ofstream out(folder_ / "analytics" / "events.jsonl", std::ios::app | std::ios::binary);
    // Texts from outside may hold invalid UTF-8: replace it rather than lose the line.
    if (out) out << line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
    if (!out) LOG_WARNING("analytics recorder: cannot append to " + (folder_ / "analytics" / "events.jsonl").string());
  }
  events_.push_back(std::move(event));
}

std::vector<RecordedEvent> EventRecorder::Events() const {
  std::lock_guard lock(mutex_);
  return events_;
}

std::vector<RecordedEvent> EventRecorder::EventsOf(std::string_view service) const {
  std::lock_guard lock(mutex_);
  std::vector<RecordedEvent> out;
  for (const auto& e : events_)
    if (e.service == service) out.push_back(e);
  return out;
}

std::vector<std::string> EventRecorder::NamesOf(std::string_view service) const {
  std::vector<std::string> names;
  for (const auto& e : EventsOf(service)) names.push_back(e.name);
  return names;
}

void EventRecorder::Clear() {
  std::lock_guard lock(mutex_);
  events_.clear();
}

}  // namespace platform
