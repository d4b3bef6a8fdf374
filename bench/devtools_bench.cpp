// The developer overlay's console page on the real start road (engine and framework):
// - ConsolePass/N: one GUI pass (layout and record, nothing drawn) of the detail window's console page with N kept
//   lines. Only the rows in view are laid out, so 10,000 lines should cost about what 100 cost; reported per pass.
#include <benchmark/benchmark.h>

#include <string>

#include "devtools/overlay/LVQualityCheck.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/gui/gui.h"
#include "headless_engine.h"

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

}  // namespace

BENCHMARK_MAIN();
