// The recycling snap list's frame pass on a grid of 10,000 entries, 3 a line, with 30 views (10 lines of 300 on a
// 1920-high canvas). "Still": the content does not move, so the pass is the squared-distance check alone (the
// showing-entry tracking is off, as in lists that do not ask for it; "StillTracking" has it on). "Moving": every
// frame the content moves 250 units (less than a line), one line of views moves to the far end and is re-bound;
// the counters report re-bindings and heap allocations per frame (the pass allocates nothing).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "headless_engine.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/core/scene_object.h"
#include "ui/lists/LV_AttachSRTool.h"
#include "ui/lists/LV_DragCallBackSR.h"

// The global allocation functions are replaced to count heap allocations inside the pass. g++ 12 takes the
// library's inlined frees for mismatches with this replacement, so the check is off in this file only.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {
std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};
}  // namespace

void* operator new(std::size_t size) {
  if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using engine::SceneObject;

constexpr int kEntries = 10000;
constexpr int kViews = 30;
constexpr int kPerLine = 3;
constexpr float kViewHeight = 300.f;

struct Grid {
  LV_AttachSRTool* tool = nullptr;
  engine::RectTransform* content = nullptr;
  long rebinds = 0;
};

Grid& StartGrid() {
  static Grid grid;
  if (grid.tool) return grid;
  bench_support::StartHeadlessEngine("brimvale-ui-snap-list-bench");
  SceneObject* canvas = SceneObject::Create("Canvas");
  canvas->AddComponent<engine::RectTransform>();
  canvas->AddComponent<engine::Canvas>();
  SceneObject* list = SceneObject::Create("List", canvas->transform());
  list->AddComponent<engine::RectTransform>()->set_size_delta({1080, 1920});
  list->AddComponent<engine::Image>();
  auto* sr = list->AddComponent<LV_DragCallBackSR>();
  sr->horizontal = false;
  SceneObject* contentObj = SceneObject::Create("Content", list->transform());
  grid.content = contentObj->AddComponent<engine::RectTransform>();
  grid.content->set_anchors({0, 1}, {0, 1});
  grid.content->set_pivot({0, 1});
  grid.content->set_size_delta({1080, 1920});
  sr->content = engine::Handle<engine::RectTransform>(grid.content);
  auto* tool = list->AddComponent<LV_AttachSRTool>();
  tool->isHorizontal = false;
  tool->countPerLine = kPerLine;
  tool->realTarCount = kEntries;
  tool->maxShowCount = kViews;
  tool->autoInit = false;
  tool->sr = engine::Handle<LV_DragCallBackSR>(sr);
  for (int i = 0; i < kViews; ++i) {
    SceneObject* v = SceneObject::Create("View", grid.content->transform());
    auto* r = v->AddComponent<engine::RectTransform>();
    r->set_anchors({0, 1}, {0, 1});
    r->set_pivot({0, 1});
    r->set_size_delta({360, kViewHeight});
    r->set_anchored_position({360.f * static_cast<float>(i % kPerLine), 0});
    tool->items.emplace_back(r);
  }
  tool->Init();
  tool->SetContentSize();
  tool->Set2TargetPos(0);
  tool->onIDChanged.Add([](const AdsorbSrToolArgs&) { ++grid.rebinds; });
  grid.tool = tool;
  return grid;
}

void BM_SnapListStill(benchmark::State& state) {
  Grid& g = StartGrid();
  g.tool->calculateShowingIndex = state.range(0) != 0;
  g.tool->RecyclePass();  // settle on the current position
  for (auto _ : state) {
    g.tool->RecyclePass();
    benchmark::ClobberMemory();
  }
  g.tool->calculateShowingIndex = true;
}
BENCHMARK(BM_SnapListStill)->Arg(0)->Arg(1)->ArgName("tracking");

void BM_SnapListMoving(benchmark::State& state) {
  Grid& g = StartGrid();
  const float range = g.tool->Range();
  float offset = g.tool->Offset();
  float step = 250.f;
  g.rebinds = 0;
  long frames = 0;
  g_allocations.store(0);
  for (auto _ : state) {
    offset += step;
    if (offset > range || offset < 0.f) {
      step = -step;
      offset += 2.f * step;
    }
    engine::Vector2 p = g.content->anchored_position();
    p.y = offset;
    g.content->set_anchored_position(p);
    g_counting.store(true, std::memory_order_relaxed);
    g.tool->RecyclePass();
    g_counting.store(false, std::memory_order_relaxed);
    ++frames;
  }
  state.counters["rebinds_per_frame"] = static_cast<double>(g.rebinds) / static_cast<double>(frames);
  state.counters["allocations_per_frame"] = static_cast<double>(g_allocations.load()) / static_cast<double>(frames);
}
BENCHMARK(BM_SnapListMoving)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
