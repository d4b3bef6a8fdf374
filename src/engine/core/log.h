#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

// Severity, in the engine's numbering: lower is more severe.
enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

// The engine log (any thread):
// - a minimum severity (default: everything); the LOG_* macros test LogEnabled before formatting the message;
// - one mutex-guarded buffer, flushed to the log file ("<private>/logs/brimvale.log", truncated at start, capped at
//   16 MiB) and to the terminal (stderr) every frame, at once for Error/Assert/Exception, and at exit;
// - the file holds every line as written; the terminal is kept calm: it shows warnings and the more severe lines,
//   notices (WriteLogNotice) and, when verbose, every line; a line the file cannot take (no file open, or its cap
//   reached) goes to the terminal too. The terminal shows lines with their rich-text tags stripped;
// - prefixes "[warning] ", "[error] ", "[assert] ", "[exception] " (plain lines have none);
// - the log event (text, stack, type): raised at once on the main thread, at the next publish for lines of other
//   threads, and never for lines logged from inside one of its own handlers.
bool LogEnabled(LogType type);
void SetLogMinimum(LogType least_severe_kept);
LogType LogMinimum();

// Appends one line with its prefix.
void WriteLog(LogType type, std::string_view text);
// Appends one information line that the terminal shows as well (the start-up line); written whatever the minimum.
void WriteLogNotice(std::string_view text);

// Verbose: every line is kept (the minimum does not filter) and shown on the terminal. Off by default and after a
// reset.
void SetLogVerbose(bool on);
bool LogVerbose();

// Keep every line: the minimum does not filter, the terminal stays as calm as without it (the developer tools read
// every line through the log event). Off by default and after a reset.
void SetLogKeepAll(bool on);
bool LogKeepAll();

// The prefix of a log type, empty for plain log lines.
std::string_view LogPrefix(LogType type);

// Tests capture what was logged through this hook (called for every line written, on the writing thread, under
// the log's lock: it must not log).
using LogSink = std::function<void(LogType, std::string_view text)>;
void SetLogSink(LogSink sink);

// The log file; empty closes it. Opening truncates it (parent folders are made).
void SetLogFile(const std::string& path);
const std::string& LogFilePath();
// Writes the buffer to stderr and the file. Engine::StepFrame calls it once a frame.
void FlushLog();
// Whether the terminal gets any line (default true; the headless smoke run keeps it).
void SetLogToStderr(bool on);

// The log event. Handlers run on the main thread; `stack` holds the caller's frames for Error, Assert and Exception
// lines (empty for the others).
using LogHandler = std::function<void(std::string_view text, std::string_view stack, LogType type)>;
// Returns an id for RemoveLogHandler.
int AddLogHandler(LogHandler handler);
void RemoveLogHandler(int id);
// Main thread, at publish: raises the event for the lines other threads logged since the last call.
void DeliverPendingLogEvents();
// Drops handlers, buffered lines and pending events, and restores the defaults (world reset).
void ResetLog();

// The caller's frames, innermost first, one per line (module and address; names where the binary exports them).
std::string CurrentStackTrace();

}  // namespace engine

// The message expression is evaluated only when the type is enabled.
#define BRIMVALE_LOG(type, message)                                      \
  do {                                                                   \
    if (::engine::LogEnabled(type)) ::engine::WriteLog(type, (message)); \
  } while (0)
#define LOG_INFO(message) BRIMVALE_LOG(::engine::LogType::Log, message)
#define LOG_WARNING(message) BRIMVALE_LOG(::engine::LogType::Warning, message)
#define LOG_ERROR(message) BRIMVALE_LOG(::engine::LogType::Error, message)
#define LOG_ASSERT(message) BRIMVALE_LOG(::engine::LogType::Assert, message)
#define LOG_EXCEPTION(message) BRIMVALE_LOG(::engine::LogType::Exception, message)
