#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/date_time.h"
#include "engine/core/log.h"

// One line of the in-app log buffer.
struct LV_LogData {
  int id = 0;
  engine::LogType type = engine::LogType::Log;
  std::string text;
  std::string stackTrace;
  engine::DateTime dateTime;  // local time of arrival
};

// The in-app log buffer: once started it takes every line the engine logs (with its stack) and the lines the app
// adds itself (Log, LogWarning, LogError), and announces each. Before Init every line is dropped. The buffer keeps
// every line: MaxLogCacheCount is a value callers may read, nothing trims to it. Main thread.
class LorviDebug {
 public:
  static constexpr const char* kNoStackText = "自定义日志，无法查看堆栈信息";

  static void Init();
  static void Log(std::string_view text);
  static void LogWarning(std::string_view text);
  static void LogError(std::string_view text);
  // Null for a negative index, no buffer, or an index past the end.
  static const LV_LogData* GetLogText(int index);
  static void ClearAllLog();

  static std::string LastLogText();
  static const std::vector<LV_LogData>& LogList();
  static int LogTotalCount();
  static int LogCacheCount();
  static int MaxLogCacheCount();
  static void SetMaxLogCacheCount(int count);
  static bool IsInit();

  // Raised for each added line. Returns an id for RemoveLogTextChanged.
  static int AddLogTextChanged(std::function<void(const LV_LogData&)> handler);
  static void RemoveLogTextChanged(int id);

  // A line of the engine log event (what Init subscribes): its stack is kept as the engine gave it, even empty.
  static void AddEngineLine(std::string_view text, std::string_view stackTrace, engine::LogType type);
  // Stops and forgets everything (world reset).
  static void Reset();
};
