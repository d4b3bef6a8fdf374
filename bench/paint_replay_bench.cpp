// A recorded replay of a finished-size painting: 2048 x 2048 with 1500 saved steps over 100 captured frames, from
// PlayAndRecord to the recorder's completion: every frame's upload and redraw of the half-size target, the frame
// drawn into the 512 x 512 buffer, read back, encoded as JPEG and written. Preparing the replay (taking over the
// paint manager's picture) is outside the measure. Run: build/paint_replay_bench.
#include <benchmark/benchmark.h>

#include <chrono>
#include <stdexcept>
#include <thread>

#include "content/catalogue/DataManager.h"
#include "engine/core/engine.h"
#include "engine/core/frame_pump.h"
#include "headless_engine.h"
#include "paint/session/LV_DrawMgr.h"
#include "paint/replay/LV_DrawPlaybackHelper.h"
#include "paint/replay/LV_DrawPlaybackMgr.h"
#include "paint/view/LV_DrawViewBuilder.h"
#include "paint/processing/LV_ImgBlockSearcher.h"
#include "paint/processing/LV_TaskMgrHost.h"
#include "paint/authoring/PictureBuilder.h"
#include "paint/authoring/SyntheticPicture.h"
#include "storage/FileHelper.h"

namespace {

constexpr int kSide = 2048;
constexpr int kCells = 39;  // 1521 rooms
constexpr int kSteps = 1500;
constexpr const char* kId = "bench_replay";

// A bound far beyond what the set-up needs: a run that never gets there stops instead of hanging.
constexpr int kSetUpFrameBound = 1'000'000;

void StepUntil(const std::function<bool()>& done) {
  if (!engine::PumpFramesUntil(done, kSetUpFrameBound, std::chrono::microseconds(200)))
    throw std::runtime_error("paint_replay_bench: the set-up did not finish");
}

LV_DrawMgr* ThePainting() {
  static LV_DrawMgr* mgr = nullptr;
  if (mgr) return mgr;
  bench_support::StartHeadlessEngine("brimvale_paint_replay_bench");
  DataManager::CheckAndCreateFolder();
  LV_ImgBlockSearcher::Instance();
  LV_TaskMgrHost::Instance();
  const auto pic = SyntheticPicture::Cells(kSide, kSide, kCells, kCells, 11, 12);
  auto built = PictureBuilder::Build(pic.pixels, kSide, kSide, PictureBuilder::Options{});
  auto picture = std::make_shared<LV_ImageData>(std::move(built.data));
  mgr = LV_DrawViewBuilder::Build();
  engine::Engine::StepFrame();
  mgr->Show();
  mgr->SetConfig(picture, kId);
  bool done = false;
  mgr->StartPaint([&](bool) { done = true; });
  StepUntil([&] { return done; });
  PictureSaveData save;
  save.picNameID = kId;
  const auto data = mgr->GetCurrentPaintTextureData();
  for (const auto& g : data->roomGroups)
    for (const auto& r : g->rooms)
      if (static_cast<int>(save.record.steps.size()) < kSteps)
        save.record.steps.push_back({r->roomID, r->centerGrid % kSide, r->centerGrid / kSide});
  if (FileHelper::SavePicData(save).empty()) throw std::runtime_error("paint_replay_bench: the steps were not saved");
  return mgr;
}

void BM_RecordedReplay2048(benchmark::State& state) {
  ThePainting();
  LV_DrawPlaybackMgr* playback = LV_DrawPlaybackMgr::Instance();
  int frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    bool ready = false;
    playback->StartPreprocess(kId, std::make_shared<LV_ImageData>(), LV_DrawPlaybackDef::OnPaintFinish,
                              [&](bool) { ready = true; });
    auto data = std::make_shared<LV_DrawPlaybackData>();
    data->InitDefaultParams(LV_DrawPlaybackHelper::GetPlaybackTexture());
    bool finished = false;
    data->onAllFinish = [&](int n) {
      finished = true;
      frames = n;
    };
    state.ResumeTiming();
    LV_DrawPlaybackHelper::PlayAndRecord(kId, data);
    while (!finished) engine::Engine::StepFrame();
    state.PauseTiming();
    LV_DrawPlaybackHelper::BreakAndResetPlayback();
    state.ResumeTiming();
  }
  state.counters["frames"] = frames;
}
BENCHMARK(BM_RecordedReplay2048)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
