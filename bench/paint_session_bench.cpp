// One tap on the picture, from the gesture controller's release to the uploaded pixels: the tolerance search and
// verdict, the room's pixel writes and the next frame (whose late pass uploads the dirty rows). The picture is
// 1024 x 1024 with 25 rooms of about 41,000 pixels (the largest rooms a player meets are up to 50,000). Run:
// build/paint_session_bench.
#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

#include "engine/core/engine.h"
#include "framework/hubs/HubEvent.h"
#include "framework/hubs/UIAction.h"
#include "headless_engine.h"
#include "paint/session/LV_DrawMgr.h"
#include "paint/view/LV_DrawViewBuilder.h"
#include "paint/processing/LV_ImgBlockSearcher.h"
#include "paint/processing/LV_TaskMgrHost.h"
#include "paint/authoring/PictureBuilder.h"
#include "paint/authoring/SyntheticPicture.h"

namespace {

struct Session {
  LV_DrawMgr* mgr = nullptr;
  LV_ImageDataPtr picture;
  std::size_t next = 0;
  std::vector<RoomPtr> rooms;

  void Start() {
    mgr->Show();
    mgr->SetConfig(picture, "bench_taps");
    bool done = false;
    mgr->StartPaint([&](bool) { done = true; });
    while (!done) {
      engine::Engine::StepFrame();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    engine::Engine::StepFrame();
    rooms.clear();
    for (const auto& g : mgr->GetCurrentPaintTextureData()->roomGroups)
      for (const auto& r : g->rooms) rooms.push_back(r);
    next = 0;
  }
};

Session& TheSession() {
  static Session s;
  if (s.mgr) return s;
  bench_support::StartHeadlessEngine("brimvale_paint_session_bench");
  LV_ImgBlockSearcher::Instance();
  LV_TaskMgrHost::Instance();
  const auto pic = SyntheticPicture::Cells(1024, 1024, 5, 5, 3, 4);
  PictureBuilder::Options options;
  auto built = PictureBuilder::Build(pic.pixels, 1024, 1024, options);
  s.picture = std::make_shared<LV_ImageData>(std::move(built.data));
  s.mgr = LV_DrawViewBuilder::Build();
  engine::Engine::StepFrame();
  s.Start();
  return s;
}

void BM_TapPaintAndUpload(benchmark::State& state) {
  Session& s = TheSession();
  std::int64_t pixels = 0;
  for (auto _ : state) {
    state.PauseTiming();
    if (s.next == s.rooms.size()) {
      s.mgr->ResetPaint();
      s.Start();
    }
    const RoomPtr room = s.rooms[s.next++];
    RaiseEvent(UIAction::onClickColorBlock, [&](ClickColorBlockArgs& a) { a.groupId = room->groupID; });
    engine::Engine::StepFrame();  // the highlight's upload belongs to the colour choice
    const int w = s.mgr->GetCurrentPaintTextureData()->width;
    const engine::Vector2 at = s.mgr->GridPosToScreenPos(room->centerGrid % w, room->centerGrid / w);
    pixels += static_cast<std::int64_t>(room->grids.size());
    state.ResumeTiming();
    s.mgr->OnPressUp(engine::Vector2{at.x + 0.5f, at.y + 0.5f});
    engine::Engine::StepFrame();
  }
  state.counters["room_px"] = benchmark::Counter(static_cast<double>(pixels) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_TapPaintAndUpload)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(200)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
