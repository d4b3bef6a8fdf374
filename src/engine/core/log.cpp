#include "engine/core/log.h"

#include <execinfo.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <vector>

#include "engine/core/main_thread.h"
#include "engine/core/rich_text_tags.h"

namespace engine {
namespace {

constexpr std::size_t kFileCap = 16u << 20;

struct PendingEvent {
  std::string text;
  std::string stack;
  LogType type;
};

// The frames above the `skip` innermost ones, one per line.
std::string CaptureStack(int skip = 2) {  // the default skips CaptureStack and the writer
  void* frames[32];
  int n = backtrace(frames, 32);
  char** names = backtrace_symbols(frames, n);
  std::string out;
  for (int i = skip; names && i < n; ++i) {
    out += names[i];
    out += '\n';
  }
  std::free(names);
  return out;
}

struct BufferedLine {
  std::string text;  // with its prefix and line break
  bool terminal;     // shown on the terminal even when the file takes it
};

struct Log {
  std::mutex mutex;
  std::vector<BufferedLine> buffer;  // lines not yet flushed
  LogSink sink;
  std::FILE* file = nullptr;
  std::string path;
  std::size_t file_bytes = 0;
  bool file_capped = false;
  bool to_stderr = true;
  std::map<int, LogHandler> handlers;
  int next_handler = 1;
  std::vector<PendingEvent> pending;  // lines of other threads, for the next publish
};

Log& L() {
  static Log* log = new Log;  // threads may log during static destruction
  return *log;
}

std::atomic<int> g_minimum{static_cast<int>(LogType::Log)};
std::atomic<bool> g_verbose{false};
std::atomic<bool> g_keep_all{false};
thread_local bool t_in_handler = false;

// Error, Assert and Exception are the most severe group; Warning and Log can be dropped.
int Rank(LogType type) {
  switch (type) {
    case LogType::Error:
    case LogType::Assert:
    case LogType::Exception: return 0;
    case LogType::Warning: return 1;
    case LogType::Log: return 2;
  }
  return 2;
}

bool Urgent(LogType type) { return Rank(type) == 0; }

// Appends one line to the file unless it is closed or full; answers whether the file took the line.
bool FileLocked(Log& l, const std::string& line) {
  if (!l.file || l.file_capped) return false;
  if (l.file_bytes + line.size() > kFileCap) {
    static const char kNote[] = "[warning] log file reached its 16 MiB cap; further lines go to stderr only\n";
    std::fwrite(kNote, 1, sizeof kNote - 1, l.file);
    l.file_capped = true;
    return false;
  }
  std::fwrite(line.data(), 1, line.size(), l.file);
  l.file_bytes += line.size();
  return true;
}

// A line the file cannot hold goes to the terminal, so that nothing is lost without a file.
void FlushLocked(Log& l) {
  if (l.buffer.empty()) return;
  std::string terminal;
  for (const BufferedLine& line : l.buffer) {
    const bool filed = FileLocked(l, line.text);
    if (l.to_stderr && (line.terminal || !filed)) terminal += StripRichTextTags(line.text);
  }
  l.buffer.clear();
  if (!terminal.empty()) {
    std::fwrite(terminal.data(), 1, terminal.size(), stderr);
    std::fflush(stderr);
  }
  if (l.file) std::fflush(l.file);
}

void Raise(const std::string& text, const std::string& stack, LogType type) {
  std::vector<LogHandler> handlers;
  {
    std::lock_guard lock(L().mutex);
    for (auto& [id, h] : L().handlers) handlers.push_back(h);
  }
  if (handlers.empty()) return;
  t_in_handler = true;
  for (auto& h : handlers) {
    try {
      h(text, stack, type);
    } catch (...) {
      // A handler that throws must not take the logging thread down; nothing sensible can be logged here.
    }
  }
  t_in_handler = false;
}

}  // namespace

bool LogEnabled(LogType type) {
  return g_verbose.load() || g_keep_all.load() || Rank(type) <= Rank(static_cast<LogType>(g_minimum.load()));
}
void SetLogMinimum(LogType least_severe_kept) { g_minimum.store(static_cast<int>(least_severe_kept)); }
LogType LogMinimum() { return static_cast<LogType>(g_minimum.load()); }

std::string_view LogPrefix(LogType type) {
  switch (type) {
    case LogType::Warning: return "[warning] ";
    case LogType::Error: return "[error] ";
    case LogType::Assert: return "[assert] ";
    case LogType::Exception: return "[exception] ";
    case LogType::Log: return "";
  }
  return "";
}

namespace {

// Inlined into each public writer, so that the captured stack starts at the writer's caller.
[[gnu::always_inline]] inline void Write(LogType type, std::string_view text, bool notice) {
  Log& l = L();
  bool main = IsMainThread();
  bool has_handlers;
  std::string stack;
  {
    std::lock_guard lock(l.mutex);
    std::string line(LogPrefix(type));
    line.append(text);
    line.push_back('\n');
    l.buffer.push_back({std::move(line), notice || type != LogType::Log || g_verbose.load()});
    if (l.sink) l.sink(type, text);
    if (Urgent(type) || !main) FlushLocked(l);
    has_handlers = !l.handlers.empty();
    if (has_handlers && !t_in_handler && Urgent(type)) stack = CaptureStack();
    if (has_handlers && !t_in_handler && !main) l.pending.push_back({std::string(text), stack, type});
  }
  if (has_handlers && main && !t_in_handler) Raise(std::string(text), stack, type);
}

}  // namespace

void WriteLog(LogType type, std::string_view text) { Write(type, text, false); }
void WriteLogNotice(std::string_view text) { Write(LogType::Log, text, true); }

void SetLogVerbose(bool on) { g_verbose.store(on); }
void SetLogKeepAll(bool on) { g_keep_all.store(on); }
bool LogKeepAll() { return g_keep_all.load(); }
bool LogVerbose() { return g_verbose.load(); }

void SetLogSink(LogSink sink) {
  std::lock_guard lock(L().mutex);
  L().sink = std::move(sink);
}

void SetLogFile(const std::string& path) {
  static const bool flush_at_exit = [] { return std::atexit([] { FlushLog(); }) == 0; }();
  (void)flush_at_exit;
  Log& l = L();
  std::lock_guard lock(l.mutex);
  FlushLocked(l);
  if (l.file) std::fclose(l.file);
  l.file = nullptr;
  l.path.clear();
  l.file_bytes = 0;
  l.file_capped = false;
  if (path.empty()) return;
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  l.file = std::fopen(path.c_str(), "wb");
  if (l.file) {
    l.path = path;
  } else {
    static const char kNote[] = "[error] cannot open the log file; logging to stderr only\n";
    std::fwrite(kNote, 1, sizeof kNote - 1, stderr);
  }
}

const std::string& LogFilePath() { return L().path; }

void FlushLog() {
  std::lock_guard lock(L().mutex);
  FlushLocked(L());
}

void SetLogToStderr(bool on) {
  std::lock_guard lock(L().mutex);
  L().to_stderr = on;
}

int AddLogHandler(LogHandler handler) {
  std::lock_guard lock(L().mutex);
  int id = L().next_handler++;
  L().handlers[id] = std::move(handler);
  return id;
}

void RemoveLogHandler(int id) {
  std::lock_guard lock(L().mutex);
  L().handlers.erase(id);
}

void DeliverPendingLogEvents() {
  std::vector<PendingEvent> pending;
  {
    std::lock_guard lock(L().mutex);
    pending.swap(L().pending);
  }
  for (auto& e : pending) Raise(e.text, e.stack, e.type);
}

void ResetLog() {
  Log& l = L();
  std::lock_guard lock(l.mutex);
  FlushLocked(l);
  l.handlers.clear();
  l.pending.clear();
  g_minimum.store(static_cast<int>(LogType::Log));
  g_verbose.store(false);
  g_keep_all.store(false);
}

std::string CurrentStackTrace() {
  std::string out = CaptureStack(2);  // skips CaptureStack and itself
  if (!out.empty()) out.pop_back();
  return out;
}

}  // namespace engine
