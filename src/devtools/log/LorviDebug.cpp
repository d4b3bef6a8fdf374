/*
 * Keeps log lines in one shared state and announces each new one to subscribers. Engine lines
 * arrive through the handler that Init installs, the app's own through the Log calls, and both end
 * in Append, which numbers, stamps and stores them. Init must come first, because Append drops
 * lines while there is no list. Reset unhooks from the engine and returns the state to its
 * starting values.
 */
#include "devtools/log/LorviDebug.h"

#include <utility>

#include "engine/core/device_clock.h"
#include "engine/core/world.h"

namespace {

struct State {
  int count = 0;
  int maxCacheCount = 0;
  std::unique_ptr<std::vector<LV_LogData>> list;
  bool isInit = false;
  // Zero means not subscribed; Reset relies on that.
  int engineHandler = 0;
  int nextHandler = 1;
  std::vector<std::pair<int, std::function<void(const LV_LogData&)>>> handlers;
};

State& S() {
  // First use also registers the world reset, once for the process, so a reset also clears this
  // state.
  static State s;
  static const bool reset_registered = [] {
    engine::World::AddStaticReset([] { LorviDebug::Reset(); });
    return true;
  }();
  static_cast<void>(reset_registered);
  return s;
}

void Append(std::string_view text, std::string stackTrace, engine::LogType type);

const std::vector<LV_LogData>& Empty() {
  // LogList returns a reference, so the empty answer needs an object that outlives the call.
  static const std::vector<LV_LogData> empty;
  return empty;
}

}  // namespace

void LorviDebug::Init() {
  State& s = S();
  // A second Init would subscribe twice and store each engine line twice.
  if (s.isInit) return;
  s.isInit = true;
  s.list = std::make_unique<std::vector<LV_LogData>>();
  s.count = 0;
  s.maxCacheCount = 500;
  s.engineHandler = engine::AddLogHandler(
      [](std::string_view text, std::string_view stack, engine::LogType type) { AddEngineLine(text, stack, type); });
}

void LorviDebug::AddEngineLine(std::string_view text, std::string_view stackTrace, engine::LogType type) {
  Append(text, std::string(stackTrace), type);
}

namespace {

void Append(std::string_view text, std::string stackTrace, engine::LogType type) {
  State& s = S();
  if (!s.list) return;
  LV_LogData line;
  line.text = std::string(text);
  line.stackTrace = std::move(stackTrace);
  line.type = type;
  // The id comes from a running count that ClearAllLog leaves alone: after three lines and a
  // clear, the next line has id 3 at index 0.
  line.id = s.count++;
  line.dateTime = engine::DeviceClock::LocalNow();
  s.list->push_back(std::move(line));
  // Copied because a handler may log or clear, which would invalidate a reference into the list.
  const LV_LogData added = s.list->back();
  // A handler may remove itself (or add others) while the line is announced.
  const auto handlers = s.handlers;
  // Handlers run from a snapshot, so one removed during this loop can still receive the current
  // line.
  for (const auto& [id, handler] : handlers)
    if (handler) handler(added);
}

}  // namespace

// The app's own lines have no stack to show.
void LorviDebug::Log(std::string_view text) {
  if (!text.empty()) Append(text, kNoStackText, engine::LogType::Log);
}
void LorviDebug::LogWarning(std::string_view text) {
  if (!text.empty()) Append(text, kNoStackText, engine::LogType::Warning);
}
void LorviDebug::LogError(std::string_view text) {
  if (!text.empty()) Append(text, kNoStackText, engine::LogType::Error);
}

const LV_LogData* LorviDebug::GetLogText(int index) {
  const State& s = S();
  if (index < 0 || !s.list || index >= static_cast<int>(s.list->size())) return nullptr;
  // Points into the list itself; a later append or clear can leave it dangling, so use it at once.
  return &(*s.list)[static_cast<size_t>(index)];
}

void LorviDebug::ClearAllLog() {
  if (S().list) S().list->clear();
}

std::string LorviDebug::LastLogText() {
  const State& s = S();
  return s.list && !s.list->empty() ? s.list->back().text : std::string();
}
const std::vector<LV_LogData>& LorviDebug::LogList() { return S().list ? *S().list : Empty(); }
int LorviDebug::LogTotalCount() { return S().count; }
int LorviDebug::LogCacheCount() { return S().list ? static_cast<int>(S().list->size()) : 0; }
int LorviDebug::MaxLogCacheCount() { return S().maxCacheCount; }
void LorviDebug::SetMaxLogCacheCount(int count) { S().maxCacheCount = count; }
bool LorviDebug::IsInit() { return S().isInit; }

int LorviDebug::AddLogTextChanged(std::function<void(const LV_LogData&)> handler) {
  State& s = S();
  // Ids start at 1 and grow until Reset, which starts them over.
  s.handlers.emplace_back(s.nextHandler, std::move(handler));
  return s.nextHandler++;
}

void LorviDebug::RemoveLogTextChanged(int id) {
  std::erase_if(S().handlers, [id](const auto& h) { return h.first == id; });
}

void LorviDebug::Reset() {
  State& s = S();
  // Must precede the assignment below, which wipes the handler id.
  if (s.engineHandler) engine::RemoveLogHandler(s.engineHandler);
  s = State{};
}
