// The engine core's per-frame costs: the hook passes, idle routines, handle lookups and delegate raises.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/delegate.h"
#include "engine/core/engine.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace {

// The World fixture starts the engine, creates objects with one Ticker each and steps a frame
// before any timing, so the start pass is not measured; its destructor resets the engine's world
// for the next benchmark. The frame benchmarks time StepFrame with many tickers, or with many
// routines on a single ticker. BM_HandleGet needs the world only for live objects to look up, and
// BM_DelegateRaise uses no world.
class Ticker : public engine::Behaviour {
 public:
  int ticks = 0;
  void Update() override { ++ticks; }
};

struct World {
  explicit World(int objects) {
    // Each frame advances time by 1/60 s however fast the loop runs, so waits do not depend on the
    // machine's speed.
    engine::Time::SetFixedFrameDelta(1.0 / 60);
    engine::Engine::Init();
    for (int i = 0; i < objects; ++i) tickers.push_back(engine::SceneObject::Create("t")->AddComponent<Ticker>());
    engine::Engine::StepFrame();  // start pass
  }
  ~World() { engine::World::Reset(); }
  std::vector<Ticker*> tickers;
};

void BM_StepFrameWithUpdatingBehaviours(benchmark::State& state) {
  World world(static_cast<int>(state.range(0)));
  for (auto _ : state) engine::Engine::StepFrame();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_StepFrameWithUpdatingBehaviours)->Arg(100)->Arg(1000)->Arg(10000);

// At the fixed step, 3600 s is 216000 frames, so nearly every measured frame finds these routines
// waiting. The endless loop renews the wait, so none finishes.
engine::Routine WaitLong() {
  for (;;) co_yield engine::WaitSeconds{3600};
}

void BM_StepFrameWithIdleRoutines(benchmark::State& state) {
  World world(1);
  for (int i = 0; i < state.range(0); ++i) world.tickers[0]->StartRoutine(WaitLong());
  for (auto _ : state) engine::Engine::StepFrame();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_StepFrameWithIdleRoutines)->Arg(1000)->Arg(10000);

// The counterpart of WaitLong: each routine is resumed on every frame, so comparing the two shows
// the cost of resuming.
engine::Routine EveryFrame() {
  for (;;) co_yield engine::NextFrame{};
}

void BM_StepFrameWithRoutinesResumedEveryFrame(benchmark::State& state) {
  World world(1);
  for (int i = 0; i < state.range(0); ++i) world.tickers[0]->StartRoutine(EveryFrame());
  for (auto _ : state) engine::Engine::StepFrame();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_StepFrameWithRoutinesResumedEveryFrame)->Arg(1000)->Arg(10000);

void BM_HandleGet(benchmark::State& state) {
  World world(1000);
  std::vector<engine::Handle<Ticker>> handles(world.tickers.begin(), world.tickers.end());
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(handles[i].Get());
    // Walks all 1000 handles in turn instead of looking up the same one repeatedly.
    i = (i + 1) % handles.size();
  }
}
BENCHMARK(BM_HandleGet);

void BM_DelegateRaise(benchmark::State& state) {
  engine::Delegate<int> d;
  int sum = 0;
  std::vector<engine::Delegate<int>::Token> tokens;
  for (int i = 0; i < state.range(0); ++i) tokens.push_back(d.Add([&sum](int v) { sum += v; }));
  for (auto _ : state) d.Raise(1);
  // The handlers' only effect is on sum, so it is marked as used.
  benchmark::DoNotOptimize(sum);
  // Counts handler calls, not raises: 16 items for each raise with 16 handlers.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DelegateRaise)->Arg(1)->Arg(16);

}  // namespace

BENCHMARK_MAIN();
