/*
 * Stamps each record with a time, appends it to the open file as a line of JSON, then moves it
 * into the memory ring that the reading methods copy from. Methods ending in Locked expect the
 * caller to hold the one mutex, which is not recursive. They hand warnings back through a string,
 * and the public method logs it once the mutex is free. Choosing a folder opens the file, and
 * writing a line may swap it for a new one.
 */
#include "platform/event_recorder.h"

#include <unistd.h>

#include <chrono>

#include "engine/core/build_info.h"
#include "engine/core/log.h"

namespace platform {
namespace {

constexpr const char* kLogName = "events.jsonl";
constexpr const char* kOldLogName = "events.jsonl.1";

}  // namespace

EventRecorder& EventRecorder::Get() {
  static EventRecorder recorder;
  return recorder;
}

EventRecorder::EventRecorder() : events_(kDefaultMemoryRecords) {}

EventRecorder::~EventRecorder() {
  std::lock_guard lock(mutex_);
  CloseLocked();
}

// With an empty folder the old file is closed and no new one opened. If opening fails, the run
// start still reaches the memory ring. Setting the same folder again writes another run start.
void EventRecorder::SetDataFolder(std::filesystem::path folder) {
  std::string warning;
  {
    std::lock_guard lock(mutex_);
    CloseLocked();
    folder_ = std::move(folder);
    if (!folder_.empty()) {
      OpenLocked(warning);
      // Where one run ends and the next begins in a file that several runs append to.
      RecordLocked(kRecorder, "run_start",
                   {{"pid", static_cast<int64_t>(::getpid())}, {"version", std::string(engine::BuildVersion())}},
                   warning);
    }
  }
  if (!warning.empty()) LOG_WARNING(warning);
}

std::filesystem::path EventRecorder::LogFile() const {
  std::lock_guard lock(mutex_);
  if (folder_.empty()) return {};
  return folder_ / "analytics" / kLogName;
}

std::filesystem::path EventRecorder::OldLogFile() const {
  std::lock_guard lock(mutex_);
  if (folder_.empty()) return {};
  return folder_ / "analytics" / kOldLogName;
}

// The clock is called with the mutex held, so it must not call back into the recorder. An empty
// function brings back the system clock.
void EventRecorder::SetClock(std::function<int64_t()> utc_ms) {
  std::lock_guard lock(mutex_);
  clock_ = std::move(utc_ms);
}

void EventRecorder::SetMemoryLimit(size_t records) {
  std::lock_guard lock(mutex_);
  events_.SetCapacity(records);
}

void EventRecorder::SetFileLimit(uintmax_t bytes) {
  std::lock_guard lock(mutex_);
  fileLimit_ = bytes;
}

void EventRecorder::Record(std::string_view service, std::string_view name, nlohmann::ordered_json params) {
  std::string warning;
  {
    std::lock_guard lock(mutex_);
    RecordLocked(service, name, std::move(params), warning);
  }
  // Said outside the lock: a log sink may record in turn.
  if (!warning.empty()) LOG_WARNING(warning);
}

void EventRecorder::RecordLocked(std::string_view service, std::string_view name, nlohmann::ordered_json params,
                                 std::string& warning) {
  RecordedEvent event;
  event.t_ms =
      clock_
          ? clock_()
          : std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
                .count();
  event.service = service;
  event.name = name;
  // Anything but a JSON object is replaced by an empty object, so readers can rely on params being
  // one.
  event.params = params.is_object() ? std::move(params) : nlohmann::ordered_json::object();
  if (file_) {
    nlohmann::ordered_json line;
    line["t"] = event.t_ms;
    line["service"] = event.service;
    line["name"] = event.name;
    line["params"] = event.params;
    // Texts from outside may hold invalid UTF-8: replace it rather than lose the line.
    WriteLineLocked(line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + '\n', warning);
  }
  // Has to stay last, because the move empties the event that the JSON line is built from.
  events_.Push(std::move(event));
}

void EventRecorder::WriteLineLocked(const std::string& line, std::string& warning) {
  // With a limit of 8388608 and 8388500 bytes written, a line of 108 still fits, while one of 109
  // rotates first. An empty file is not rotated, so a line longer than the limit still gets
  // written.
  if (fileBytes_ > 0 && fileBytes_ + line.size() > fileLimit_) {
    // The full file becomes the one old file (an older one goes) and a new file begins.
    std::filesystem::path dir = folder_ / "analytics";
    CloseLocked();
    std::error_code ec;
    std::filesystem::rename(dir / kLogName, dir / kOldLogName, ec);
    if (ec) warning = "analytics recorder: cannot rotate " + (dir / kLogName).string() + ": " + ec.message();
    OpenLocked(warning);
    if (!file_) return;
  }
  // Flushing after each line hands it to the system at once, so a later crash of the process does
  // not lose it.
  bool ok = std::fwrite(line.data(), 1, line.size(), file_) == line.size() && std::fflush(file_) == 0;
  if (ok) {
    fileBytes_ += line.size();
  } else if (!writeFailed_) {
    writeFailed_ = true;
    warning = "analytics recorder: cannot append to " + (folder_ / "analytics" / kLogName).string();
  }
}

// Expects no open file, since the old handle would be overwritten. A directory that cannot be
// created shows up as a failed open.
void EventRecorder::OpenLocked(std::string& warning) {
  std::filesystem::path dir = folder_ / "analytics";
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  // Not inherited by programs the app launches (link handlers).
  file_ = std::fopen((dir / kLogName).c_str(), "abe");
  writeFailed_ = false;
  fileBytes_ = 0;
  if (!file_) {
    warning = "analytics recorder: cannot open " + (dir / kLogName).string() + "; records stay in memory";
    return;
  }
  // Bytes left by earlier runs count towards the limit.
  uintmax_t size = std::filesystem::file_size(dir / kLogName, ec);
  fileBytes_ = ec ? 0 : size;
}

void EventRecorder::CloseLocked() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
  fileBytes_ = 0;
}

std::vector<RecordedEvent> EventRecorder::Events() const {
  std::lock_guard lock(mutex_);
  return events_.Snapshot();
}

std::vector<RecordedEvent> EventRecorder::EventsOf(std::string_view service) const {
  std::lock_guard lock(mutex_);
  std::vector<RecordedEvent> out;
  for (const auto& e : events_.items())
    if (e.service == service) out.push_back(e);
  return out;
}

std::vector<std::string> EventRecorder::NamesOf(std::string_view service) const {
  // Takes no lock here, because EventsOf locks the same mutex.
  std::vector<std::string> names;
  for (const auto& e : EventsOf(service)) names.push_back(e.name);
  return names;
}

size_t EventRecorder::DroppedFromMemory() const {
  std::lock_guard lock(mutex_);
  return events_.dropped();
}

// Empties memory and its dropped count; the file keeps its lines.
void EventRecorder::Clear() {
  std::lock_guard lock(mutex_);
  events_.Clear();
}

}  // namespace platform
