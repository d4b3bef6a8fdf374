#include "engine/core/log.h"

#include <atomic>
#include <cstdio>
#include <mutex>

namespace engine {
namespace {

std::atomic<int> g_minimum{static_cast<int>(LogType::Log)};
std::mutex g_mutex;
LogSink g_sink;

// Error, Assert and Exception are always the most severe group; Warning and Log can be dropped.
int Rank(LogType type) {
  switch (type) {
    case LogType::Error:
    case LogType::Assert:
    case LogType::Exception:
      return 0;
    case LogType::Warning:
      return 1;
    case LogType::Log:
      return 2;
  }
  return 2;
}

}  // namespace

bool LogEnabled(LogType type) { return Rank(type) <= Rank(static_cast<LogType>(g_minimum.load())); }

void SetLogMinimum(LogType least_severe_kept) { g_minimum.store(static_cast<int>(least_severe_kept)); }

std::string_view LogPrefix(LogType type) {
  switch (type) {
    case LogType::Warning:
      return "[warning] ";
    case LogType::Error:
      return "[error] ";
    case LogType::Assert:
      return "[assert] ";
    case LogType::Exception:
      return "[exception] ";
    case LogType::Log:
      return "";
  }
  return "";
}

void WriteLog(LogType type, std::string_view text) {
  std::lock_guard lock(g_mutex);
  std::string_view prefix = LogPrefix(type);
  std::fprintf(stderr, "%.*s%.*s\n", static_cast<int>(prefix.size()), prefix.data(), static_cast<int>(text.size()),
               text.data());
  if (g_sink) g_sink(type, text);
}

void SetLogSink(LogSink sink) {
  std::lock_guard lock(g_mutex);
  g_sink = std::move(sink);
}

}  // namespace engine
