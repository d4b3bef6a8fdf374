// The developer overlay's console page on the real start road (engine and framework):
// - ConsolePass/N: one GUI pass (layout and record, nothing drawn) of the detail window's console page with N kept
//   lines. Only the rows in view are laid out, so 10,000 lines should cost about what 100 cost; reported per pass.
// - LogWindowAppendScrolledAway: the log window (the packaged template on the window manager, started as --dev-tools
//   starts it) scrolled to its top while 10,000 lines are appended: the time per line, and the rows made meanwhile
//   (none should be).
// - LogWindowScrollThrough: the same 10,000 lines scrolled through to the end and back in half-viewport steps: the
//   time per step, the rows made beyond those alive at the start, and the most rows alive at once (the pool bounds
//   them). Run from the build folder, so the built package is found; registered after ConsolePass, whose start they
//   replace.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "devtools/log/LorviDebug.h"
#include "devtools/overlay/LVQualityCheck.h"
#include "devtools/windows/GUI_Debug.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/gui/gui.h"
#include "headless_engine.h"
#include "ui/UIManager.h"

namespace {

LVQualityCheck* Overlay() {
  static LVQualityCheck* overlay = [] {
    bench_support::StartHeadlessEngine("brimvale-devtools-bench");
    auto* o = engine::SceneObject::Create("Test")->AddComponent<LVQualityCheck>();
    engine::Engine::StepFrame();  // starts it
    o->OnDisable();               // the bench's own lines only
    o->m_ShowDetailWindow = true;
    o->m_WindowRect = {0, 0, 600, 360};
    return o;
  }();
  return overlay;
}

void ConsolePass(benchmark::State& state) {
  LVQualityCheck* overlay = Overlay();
  overlay->Clear();
  const int lines = static_cast<int>(state.range(0));
  for (int i = 0; i < lines; ++i)
    overlay->CaptureLog("line " + std::to_string(i) + " of the bench", "",
                        i % 7 == 0 ? engine::LogType::Warning : engine::LogType::Log);
  overlay->m_ScrollViewPos_Console = {0, static_cast<float>(lines) * 10.f};  // somewhere in the middle
  for (auto _ : state) {
    engine::Gui::RunPass(1080, 1920, nullptr);
    benchmark::DoNotOptimize(engine::Gui::lastPass().size());
  }
  state.counters["records"] = static_cast<double>(engine::Gui::lastPass().size());
}
BENCHMARK(ConsolePass)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

constexpr int kLines = 10000;

// The log window of a headless start with the developer tools and the window manager (no game start-up).
GUI_Debug* LogWindow() {
  static GUI_Debug* window = [] {
    const std::string dir = (std::filesystem::temp_directory_path() / "brimvale-devtools-bench-log").string();
    std::filesystem::remove_all(dir);
    AppRootOptions o;
    o.dataDir = dir;
    o.headless = true;
    o.loopbackNetworkOnly = true;
    o.withGameManager = false;
    o.withDevTools = true;
    o.logStartLine = false;
    o.screenWidth = 1080;
    o.screenHeight = 1920;
    bench_support::StartRoot(o);
    auto* w = dynamic_cast<GUI_Debug*>(UIManager::Instance()->ShowWindow("GUI_Debug", false));
    if (!w) std::abort();
    for (int i = 0; i < 10; ++i) engine::Engine::StepFrame();
    return w;
  }();
  return window;
}

// Clears the window, fills it past its viewport, scrolls to the top and appends kLines lines (timed when given a
// state); the rows made while appending.
int FillScrolledAway(GUI_Debug* w, benchmark::State* timed) {
  w->ClearList();
  for (int i = 0; i < 100; ++i) LorviDebug::Log("a line before the bench " + std::to_string(i));
  w->ScrollContentTo(0);  // the top: the end is out of view
  const int before = w->rowsMade();
  if (timed) timed->ResumeTiming();
  for (int i = 0; i < kLines; ++i) {
    if (i % 9 == 0) LorviDebug::LogWarning("a warning of the bench, line " + std::to_string(i));
    else LorviDebug::Log("a line of the bench " + std::to_string(i));
  }
  if (timed) timed->PauseTiming();
  return w->rowsMade() - before;
}

void LogWindowAppendScrolledAway(benchmark::State& state) {
  GUI_Debug* w = LogWindow();
  int madeWhileAppending = 0;
  for (auto _ : state) {
    state.PauseTiming();
    madeWhileAppending = std::max(madeWhileAppending, FillScrolledAway(w, &state));
    state.ResumeTiming();
  }
  state.counters["per_line"] = benchmark::Counter(
      static_cast<double>(kLines), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["rows_made"] = madeWhileAppending;
  state.counters["lines_kept"] = LorviDebug::LogCacheCount();
}
BENCHMARK(LogWindowAppendScrolledAway)->Iterations(5)->Unit(benchmark::kMillisecond);

void LogWindowScrollThrough(benchmark::State& state) {
  GUI_Debug* w = LogWindow();
  (void)FillScrolledAway(w, nullptr);
  const float step = 0.5f * 1920.f * 0.4f;  // about half the viewport of the lower part of the screen
  const int madeAtStart = w->rowsMade();
  const size_t aliveAtStart = w->m_itemList.size();
  size_t mostAlive = aliveAtStart;
  int steps = 0;
  for (auto _ : state) {
    for (float y = 0; y <= w->m_curHeight; y += step, ++steps) {
      w->ScrollContentTo(y);
      mostAlive = std::max(mostAlive, w->m_itemList.size());
    }
    for (float y = w->m_curHeight; y >= 0; y -= step, ++steps) {
      w->ScrollContentTo(y);
      mostAlive = std::max(mostAlive, w->m_itemList.size());
    }
  }
  state.counters["per_step"] =
      benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["rows_made_start"] = madeAtStart;
  state.counters["rows_made_beyond"] = w->rowsMade() - madeAtStart;
  state.counters["rows_alive_start"] = static_cast<double>(aliveAtStart);
  state.counters["rows_alive_most"] = static_cast<double>(mostAlive);
  state.counters["pool_free"] = static_cast<double>(w->m_poolList.size());
}
BENCHMARK(LogWindowScrollThrough)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
