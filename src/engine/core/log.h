#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

// Severity, in the engine's numbering: lower is more severe.
enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

// Any thread. Lines below the minimum severity are dropped before they are formatted (see the LOG_* macros).
bool LogEnabled(LogType type);
void SetLogMinimum(LogType least_severe_kept);

// Any thread. Appends one line with its prefix ("[warning] ", "[error] ", "[assert] ", "[exception] ").
void WriteLog(LogType type, std::string_view text);

// The prefix of a log type, empty for plain log lines.
std::string_view LogPrefix(LogType type);

// Tests capture what was logged through this hook (called for every line written).
using LogSink = std::function<void(LogType, std::string_view text)>;
void SetLogSink(LogSink sink);

}  // namespace engine

// The message expression is evaluated only when the type is enabled.
#define BRIMVALE_LOG(type, message)                               \
  do {                                                            \
    if (::engine::LogEnabled(type)) ::engine::WriteLog(type, (message)); \
  } while (0)
#define LOG_INFO(message) BRIMVALE_LOG(::engine::LogType::Log, message)
#define LOG_WARNING(message) BRIMVALE_LOG(::engine::LogType::Warning, message)
#define LOG_ERROR(message) BRIMVALE_LOG(::engine::LogType::Error, message)
#define LOG_EXCEPTION(message) BRIMVALE_LOG(::engine::LogType::Exception, message)
