#pragma once

#include <atomic>
#include <string>
#include <string_view>

// The app's log, over the engine log (any thread):
//   Log(m)         information, written when debugLevel <= LOG
//   LogWarning(m)  written when debugLevel <= WARNING ("[warning] " prefix in the engine log)
//   LogError(m)    written when debugLevel <= ERROR ("[error] " prefix)
// With EnableDebugTime each line starts with the local time "yyyy-MM-dd HH:mm:ss:fff" and two spaces. MAX
// silences all three; ASSERT and EXCEPTION let errors alone pass. A null message writes the prefix alone. Where a
// line shows is the engine log's routing: information in the log file, warnings and errors on the terminal too.
class Debuger {
 public:
  enum class DebugLevel { LOG = 0, WARNING = 1, ASSERT = 2, EXCEPTION = 3, ERROR = 4, MAX = 5 };

  static inline std::atomic<DebugLevel> debugLevel{DebugLevel::LOG};
  static inline std::atomic<bool> EnableDebugTime{false};

  static void Log(std::string_view message);
  static void Log(const char* message) { Log(message ? std::string_view(message) : std::string_view()); }
  static void LogWarning(std::string_view message);
  static void LogWarning(const char* message) { LogWarning(message ? std::string_view(message) : std::string_view()); }
  static void LogError(std::string_view message);
  static void LogError(const char* message) { LogError(message ? std::string_view(message) : std::string_view()); }

  // The time prefix: "yyyy-MM-dd HH:mm:ss:fff  " of the device's local time, or "" without EnableDebugTime.
  static std::string ProcssDataTime();
};
