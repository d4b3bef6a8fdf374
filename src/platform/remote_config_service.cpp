/*
 * Keeps three maps of JSON values under one mutex: a fetch fills fetched_, an activation copies it
 * over active_, and the typed reads look in active_ first and then in defaults_. A fetched value
 * therefore stays invisible until ActivateAsync runs after the fetch. Both calls change the state
 * before they return; only their callbacks wait for DeliverLater, with results captured by value.
 * A scripted fetch stays in force until Reset.
 */
#include "platform/remote_config_service.h"

#include <charconv>
#include <chrono>
#include <fstream>

#include "engine/core/log.h"
#include "platform/deliver.h"
#include "platform/event_recorder.h"

namespace platform {

RemoteConfigService& RemoteConfigService::Get() {
  static RemoteConfigService service;
  return service;
}

const nlohmann::json& RemoteConfigService::BuiltInServerValues() {
  static const nlohmann::json values = {
      {"config_promotion_new", R"({"android_open":false,"ios_open":false})"},
      {"config_facebook_activity", R"({"activity_infos":[]})"},
  };
  return values;
}

void RemoteConfigService::SetDefaultsAsync(const std::vector<std::pair<std::string, Value>>& defaults) {
  std::lock_guard lock(mutex_);
  // The new list replaces the old one whole, so a key left out of it loses its default. If a key
  // comes twice, the later entry wins.
  defaults_.clear();
  for (const auto& entry : defaults) {
    std::visit([&](const auto& v) { defaults_[entry.first] = v; }, entry.second);
  }
}

void RemoteConfigService::FetchAsync(int64_t cache_expiration_seconds, std::function<void(FetchOutcome)> done) {
  FetchOutcome outcome = FetchOutcome::Completed;
  {
    std::lock_guard lock(mutex_);
    // The clock runs while mutex_ is held, so a function given to SetClock must not call back into
    // this service.
    int64_t now =
        clock_
            ? clock_()
            : std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
                  .count();
    if (scripted_) {
      outcome = scripted_outcome_;
      info_ = scripted_info_;
    } else {
      // Emptied before the read, so a failed fetch leaves nothing to activate while active_ keeps
      // the values in use.
      fetched_.clear();
      info_ = Info{};
      info_.last_fetch_status = LastFetchStatus::Success;
      info_.fetch_time_ms = now;
      const bool from_file = !source_.empty() && std::filesystem::exists(source_);
      if (!from_file) {
        for (auto it = BuiltInServerValues().begin(); it != BuiltInServerValues().end(); ++it)
          fetched_[it.key()] = it.value();
      } else {
        std::ifstream in(source_, std::ios::binary);
        // With exceptions off, text that does not parse yields a discarded value, which is no
        // object; it fails through the same branch as a valid array such as [1].
        nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
        if (doc.is_object()) {
          for (auto it = doc.begin(); it != doc.end(); ++it) fetched_[it.key()] = it.value();
        } else {
          LOG_ERROR("remote config: " + source_.string() + " is not a JSON object; fetch failed");
          outcome = FetchOutcome::Faulted;
          info_.last_fetch_status = LastFetchStatus::Failure;
          info_.last_fetch_failure_reason = FetchFailureReason::Error;
        }
      }
    }
  }
  EventRecorder::Get().Record(EventRecorder::kRemoteConfig, "fetch", {{"cache_expiration", cache_expiration_seconds}});
  DeliverLater([done = std::move(done), outcome] {
    if (done) done(outcome);
  });
}

void RemoteConfigService::ActivateAsync(std::function<void(bool)> done) {
  bool changed = false;
  {
    std::lock_guard lock(mutex_);
    if (info_.last_fetch_status == LastFetchStatus::Success && !scripted_) {  // a scripted fetch brings nothing
      // Compared before the copy: a second activation with no fetch between finds the maps equal
      // and reports false. The copy replaces the whole map, so a key gone from the server document
      // falls back to its default.
      changed = fetched_ != active_;
      active_ = fetched_;
    }
  }
  EventRecorder::Get().Record(EventRecorder::kRemoteConfig, "activate", {{"changed", changed}});
  DeliverLater([done = std::move(done), changed] {
    if (done) done(changed);
  });
}

// Callers must already hold mutex_, which one thread cannot lock twice. The pointer leads into a
// map and is good only until they release it.
const nlohmann::json* RemoteConfigService::Find(std::string_view key) const {
  if (auto it = active_.find(key); it != active_.end()) return &it->second;
  if (auto it = defaults_.find(key); it != defaults_.end()) return &it->second;
  return nullptr;
}

bool RemoteConfigService::GetBool(std::string_view key) const {
  std::lock_guard lock(mutex_);
  const nlohmann::json* v = Find(key);
  if (!v) return false;  // a missing key reads as the static default of its kind
  if (v->is_boolean()) return v->get<bool>();
  // An integer other than 0 is true, so 2 reads true; a double such as 1.0 matches no branch and
  // throws.
  if (v->is_number_integer()) return v->get<int64_t>() != 0;
  if (v->is_string()) {
    const auto& s = v->get_ref<const std::string&>();
    if (s == "true" || s == "1") return true;
    if (s == "false" || s == "0" || s.empty()) return false;
  }
  throw RemoteConfigError("remote config value '" + std::string(key) + "' is not a bool: " + v->dump());
}

int64_t RemoteConfigService::GetLong(std::string_view key) const {
  std::lock_guard lock(mutex_);
  const nlohmann::json* v = Find(key);
  if (!v) return 0;
  if (v->is_number_integer()) return v->get<int64_t>();
  if (v->is_boolean()) return v->get<bool>() ? 1 : 0;
  if (v->is_string()) {
    const auto& s = v->get_ref<const std::string&>();
    if (s.empty()) return 0;
    int64_t n = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
    // The whole text must be a number in range: "42" gives 42, while "42x" stops at the x and,
    // like an overflow, goes on to the throw.
    if (ec == std::errc() && p == s.data() + s.size()) return n;
  }
  throw RemoteConfigError("remote config value '" + std::string(key) + "' is not an integer: " + v->dump());
}

std::string RemoteConfigService::GetString(std::string_view key) const {
  std::lock_guard lock(mutex_);
  const nlohmann::json* v = Find(key);
  if (!v) return {};
  if (v->is_string()) return v->get<std::string>();
  return v->dump();  // objects and numbers read as their JSON text
}

RemoteConfigService::Info RemoteConfigService::GetInfo() const {
  std::lock_guard lock(mutex_);
  return info_;
}

void RemoteConfigService::SetSourceFile(std::filesystem::path json_file) {
  std::lock_guard lock(mutex_);
  source_ = std::move(json_file);
}

std::filesystem::path RemoteConfigService::SourceFile() const {
  std::lock_guard lock(mutex_);
  return source_;
}

void RemoteConfigService::ScriptFetch(FetchOutcome outcome, LastFetchStatus status, FetchFailureReason reason,
                                      int64_t throttled_end_time_ms) {
  std::lock_guard lock(mutex_);
  scripted_ = true;
  scripted_outcome_ = outcome;
  // The last field is the fetch time, so a scripted fetch reports 0 there whatever the clock says.
  scripted_info_ = Info{status, reason, throttled_end_time_ms, 0};
}

void RemoteConfigService::SetClock(std::function<int64_t()> utc_ms) {
  std::lock_guard lock(mutex_);
  clock_ = std::move(utc_ms);
}

void RemoteConfigService::Reset() {
  std::lock_guard lock(mutex_);
  source_.clear();
  defaults_.clear();
  fetched_.clear();
  active_.clear();
  info_ = Info{};
  scripted_ = false;
  clock_ = nullptr;
}

}  // namespace platform
