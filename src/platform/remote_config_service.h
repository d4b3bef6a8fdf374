#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform {

// Stand-in for the remote-configuration service. The "server" values are read at each fetch from a JSON object
// file named by a setting; the file is the whole server document. Without one (no setting, or no such file) a fetch
// brings the built-in server document, which holds what a published project's console holds: the records the app's
// start-up reads (the cross-promotion record, switched off, and an empty social-activity record), so a normal start
// finds them. Fetch and activate complete on the main thread on a later frame. Typed reads of a value that does not
// convert throw RemoteConfigError.
class RemoteConfigService {
 public:
  enum class FetchOutcome { Completed, Faulted, Cancelled };
  enum class LastFetchStatus { Success = 0, Failure = 1, Pending = 2 };
  enum class FetchFailureReason { Invalid = 0, Throttled = 1, Error = 2 };
  struct Info {
    LastFetchStatus last_fetch_status = LastFetchStatus::Pending;
    FetchFailureReason last_fetch_failure_reason = FetchFailureReason::Invalid;
    int64_t throttled_end_time_ms = 0;
    int64_t fetch_time_ms = 0;
  };
  using Value = std::variant<bool, int64_t, double, std::string>;

  static RemoteConfigService& Get();

  // The built-in server document (a JSON object).
  static const nlohmann::json& BuiltInServerValues();

  void SetDefaultsAsync(const std::vector<std::pair<std::string, Value>>& defaults);
  void FetchAsync(int64_t cache_expiration_seconds, std::function<void(FetchOutcome)> done);
  void ActivateAsync(std::function<void(bool changed)> done);

  bool GetBool(std::string_view key) const;
  int64_t GetLong(std::string_view key) const;
  std::string GetString(std::string_view key) const;
  Info GetInfo() const;

  // Knobs. A scripted fetch (failure, pending, cancelled) replaces the file read for the following fetches and
  // brings no values.
  void SetSourceFile(std::filesystem::path json_file);
  std::filesystem::path SourceFile() const;
  void ScriptFetch(FetchOutcome outcome, LastFetchStatus status,
                   FetchFailureReason reason = FetchFailureReason::Invalid, int64_t throttled_end_time_ms = 0);
  void SetClock(std::function<int64_t()> utc_ms);
  void Reset();

 private:
  const nlohmann::json* Find(std::string_view key) const;

  mutable std::mutex mutex_;
  std::filesystem::path source_;
  std::map<std::string, nlohmann::json, std::less<>> defaults_, fetched_, active_;
  Info info_;
  bool scripted_ = false;
  FetchOutcome scripted_outcome_ = FetchOutcome::Completed;
  Info scripted_info_;
  std::function<int64_t()> clock_;
};

class RemoteConfigError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace platform
