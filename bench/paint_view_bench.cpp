// Number labels of a picture with 2000 rooms (100 colours of 20 rooms): the layout when a painting starts (from a
// warm pool, and from a fresh manager whose pool grows one label at a time), a frame with no view change (the
// manager's part is one matrix comparison before the main camera renders: the counters show that no label and no
// mesh is touched), a zoom change (one matrix published), and the main camera drawing all labels. Run:
// build/paint_view_bench.
#include <benchmark/benchmark.h>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "headless_engine.h"
#include "paint/session/LV_DrawDragMgr.h"
#include "paint/session/LV_DrawMgr.h"
#include "paint/labels/LV_DrawNumberMgr.h"
#include "paint/view/LV_DrawViewBuilder.h"

namespace {

constexpr int kGroups = 100, kRoomsPerGroup = 20;

std::vector<AreaGroupData> Areas() {
  std::vector<AreaGroupData> groups;
  int room = 0;
  for (int g = 1; g <= kGroups; ++g) {
    AreaGroupData group;
    group.groupID = g;
    for (int r = 0; r < kRoomsPerGroup; ++r, ++room) {
      LV_DrawAreaData a;
      a.roomID = room;
      a.numPos = {-4.9f + 0.22f * static_cast<float>(room % 45), -4.9f + 0.22f * static_cast<float>(room / 45), 0};
      a.numSize = static_cast<float>(4 + room % 40);
      a.gridCount = 200;
      group.areas.push_back(a);
    }
    groups.push_back(std::move(group));
  }
  return groups;
}

struct View {
  LV_DrawMgr* mgr = nullptr;
  std::vector<AreaGroupData> areas = Areas();
};

View& Storage() {
  static View v;
  return v;
}
bool TheViewMade() { return Storage().mgr != nullptr; }

View& TheView() {
  View& v = Storage();
  if (v.mgr) return v;
  bench_support::StartHeadlessEngine("brimvale_paint_view_bench");
  v.mgr = LV_DrawViewBuilder::Build();
  engine::Engine::StepFrame();
  return v;
}

LV_DrawNumberMgr* Numbers() { return LV_DrawNumberMgr::InstanceNotAutoCreate(); }

// The first picture: the pool holds its 10 labels made in advance and grows one label at a time.
void BM_LabelLayout2000FirstPicture(benchmark::State& state) {
  View& v = TheView();
  for (auto _ : state) Numbers()->RefreshData(v.areas);
  Numbers()->HideAllNumbers();
}
BENCHMARK(BM_LabelLayout2000FirstPicture)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_LabelLayout2000WarmPool(benchmark::State& state) {
  View& v = TheView();
  Numbers()->RefreshData(v.areas);  // the pool holds 2000 labels from here on
  Numbers()->HideAllNumbers();
  for (auto _ : state) {
    Numbers()->RefreshData(v.areas);
    state.PauseTiming();
    Numbers()->HideAllNumbers();
    state.ResumeTiming();
  }
  state.counters["labels"] = static_cast<double>(kGroups * kRoomsPerGroup);
}
BENCHMARK(BM_LabelLayout2000WarmPool)->Unit(benchmark::kMillisecond);

int MeshBuilds() {
  int n = 0;
  for (const LV_DrawNumberObj* item : Numbers()->items())
    n += item->numMeshEffect->modifiedCount() + item->fadeApplyCount();
  return n;
}

// Arg: 0 labels (the frame's own cost) or all 2000.
void BM_FrameWithoutViewChange(benchmark::State& state) {
  View& v = TheView();
  Numbers()->HideAllNumbers();
  if (state.range(0) > 0) Numbers()->RefreshData(v.areas);
  engine::Camera* cam = engine::Camera::main();
  engine::Engine::StepFrame();
  cam->onPreRender().Raise(cam);
  const int publishes = Numbers()->matrixPublishCount();
  const int touches = MeshBuilds();
  for (auto _ : state) {
    engine::Engine::StepFrame();
    engine::Camera::onPreRender().Raise(cam);
  }
  state.counters["matrixPublishes"] = Numbers()->matrixPublishCount() - publishes;
  state.counters["labelTouches"] = MeshBuilds() - touches;
  state.counters["labels"] = static_cast<double>(Numbers()->items().size());
}
BENCHMARK(BM_FrameWithoutViewChange)->Arg(0)->Arg(2000)->Unit(benchmark::kMicrosecond);

void BM_ZoomChangePublishesOneMatrix(benchmark::State& state) {
  View& v = TheView();
  Numbers()->HideAllNumbers();
  Numbers()->RefreshData(v.areas);
  engine::Camera* cam = engine::Camera::main();
  LV_DrawDragMgr* drag = v.mgr->dragCtrl();
  const int publishes = Numbers()->matrixPublishCount();
  const int touches = MeshBuilds();
  float scale = 1;
  for (auto _ : state) {
    scale = scale >= 9 ? 1 : scale + 0.5f;
    drag->ApplyScale({scale, scale, 1});
    engine::Camera::onPreRender().Raise(cam);
  }
  state.counters["matrixPublishesPerZoom"] =
      static_cast<double>(Numbers()->matrixPublishCount() - publishes) / static_cast<double>(state.iterations());
  state.counters["labelTouches"] = MeshBuilds() - touches;
  drag->DoReset();
}
BENCHMARK(BM_ZoomChangePublishesOneMatrix)->Unit(benchmark::kMicrosecond);

void BM_MainCameraDraws2000Labels(benchmark::State& state) {
  View& v = TheView();
  Numbers()->HideAllNumbers();
  Numbers()->RefreshData(v.areas);
  engine::Camera* cam = engine::Camera::main();
  cam->Render();
  engine::Rasterizer::Flush();
  for (auto _ : state) {
    cam->Render();
    engine::Rasterizer::Flush();
  }
}
BENCHMARK(BM_MainCameraDraws2000Labels)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // The scenes go down with the engine, before the registries they live in are destroyed at exit.
  if (TheViewMade()) engine::Engine::Quit();
  return 0;
}
