#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/bounded_ring.h"

namespace platform {

// A value passed to or returned by the host activity: host strings, 32-bit ints, floats and booleans.
using HostValue = std::variant<std::monostate, std::string, int32_t, float, bool>;

class HostError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The host activity of the phone, on Linux: methods called by name with typed arguments. An unknown method, a
// wrong argument list or an injected failure throws HostError. Replies come back as named text messages, posted
// from any thread and delivered on the main thread on a later frame to the reply receiver (the object
// "(singleton)SDKManager"). The newest calls (kKeptCalls) are kept for tests and tools; the ones a user would notice
// (vibration, rating, mail, message window, push plans) are also logged and recorded.
class HostActivity {
 public:
  struct Call {
    std::string method;
    std::vector<HostValue> args;
  };
  using ReplyReceiver = std::function<void(const std::string& method, const std::string& text)>;
  static constexpr size_t kKeptCalls = 4096;

  static HostActivity& Get();

  // The player class's static "currentActivity": false makes the bridge find no activity.
  bool HasCurrentActivity() const;

  HostValue CallMethod(std::string_view method, const std::vector<HostValue>& args = {});
  std::string CallString(std::string_view method, const std::vector<HostValue>& args = {});
  int32_t CallInt(std::string_view method, const std::vector<HostValue>& args = {});
  bool CallBool(std::string_view method, const std::vector<HostValue>& args = {});

  void PostReply(std::string method, std::string text);
  void SetReplyReceiver(ReplyReceiver receiver);

  std::vector<Call> Calls() const;
  std::vector<Call> CallsOf(std::string_view method) const;

  // Knobs.
  void SetCurrentActivity(bool present);
  void SetEnterType(int32_t type);        // 0: opened from a reminder
  void SetOpeningLink(std::string link);  // what "GetFbBuffer" answers
  void SetSdkIds(std::string ids);        // what "InitGameSDK" answers
  void FailMethod(std::string method);    // the next calls of it throw
  void Reset();

 private:
  struct Method {
    std::vector<int> arg_kinds;  // HostValue indices
    std::function<HostValue(const std::vector<HostValue>&)> run;
  };
  void BuildTable();
  void Notice(std::string_view method, const std::vector<HostValue>& args, std::string_view what);

  mutable std::mutex mutex_;
  std::map<std::string, Method, std::less<>> table_;
  BoundedRing<Call> calls_{kKeptCalls};
  std::set<std::string, std::less<>> failing_;
  ReplyReceiver receiver_;
  bool has_activity_ = true;
  int32_t enter_type_ = 1;
  std::string opening_link_;
  std::string sdk_ids_ = "analytics,social";
};

}  // namespace platform
