// The "My Painting" tab's rebuild over 500 player records (250 in progress, 250 finished), as each show of the tab
// does it: both lists read from the save and sorted, both grids resized, every view bound again. The app starts
// headless through its root with the packaged templates; the tab is built once, then each iteration is one
// RefreshTotalPanel. Reports the rebuild in milliseconds.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "app/AppRoot.h"
#include "content/agents/LV_PlayerConfigAgent.h"
#include "content/agents/LoadedPlayerSave.h"
#include "content/catalogue/DataManager.h"
#include "engine/core/engine.h"
#include "home/mine/DrawedWindow.h"
#include "storage/LV_PlayerSaveConfig.h"
#include "ui/UIManager.h"

namespace {

constexpr int kRecords = 500;

template <class F>
bool PumpUntil(F&& done, int maxFrames) {
  for (int i = 0; i < maxFrames && !done(); ++i) {
    engine::Engine::StepFrame();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return done();
}

DrawedWindow* StartWithRecords() {
  const std::string dir = (std::filesystem::temp_directory_path() / "brimvale-my-painting-bench").string();
  std::filesystem::remove_all(dir);
  AppRootOptions options;
  options.dataDir = dir;
  options.headless = true;
  options.fixedDelta = 1.0 / 60.0;
  options.loopbackNetworkOnly = true;
  static AppRoot* root = new AppRoot;  // never stopped: the benchmark runs to the process's end
  if (!root->Start(options)) std::abort();
  if (!PumpUntil(
          [] {
            const DataManager* data = DataManager::InstanceNotAutoCreate();
            return data && data->isDone() && UIManager::Instance()->IsShown("GameMainWindow");
          },
          8000))
    std::abort();
  LV_PlayerSaveConfig* save = LoadedPlayerSave()->GetSaveData();
  for (int i = 0; i < kRecords; ++i) {
    auto info = std::make_shared<MyPictureInfo>();
    info->picNameID = "bench_" + std::to_string(i);
    info->picClassName = std::string("All");
    info->isFinished = i % 2 == 1;
    info->paintProgress = info->isFinished ? 1.f : static_cast<float>(i % 97) / 97.f;
    save->AddPic(info);
    if (i % 10 == 1) save->AddOrChangeRoomPicInfo("bench_room", "pos_" + std::to_string(i), info->picNameID.value());
  }
  return DrawedWindow::instance();
}

void BM_MyPaintingRebuild500(benchmark::State& state) {
  static DrawedWindow* tab = StartWithRecords();  // the library calls the benchmark more than once
  if (!tab) {
    state.SkipWithError("no My Painting tab");
    return;
  }
  tab->RefreshTotalPanel();  // the first resize to 500 records
  for (auto _ : state) {
    tab->RefreshTotalPanel();
    benchmark::DoNotOptimize(tab->myFinishedPictureInfos.data());
  }
  state.counters["records"] =
      static_cast<double>(tab->myFinishedPictureInfos.size() + tab->myUnFinishedPictureInfos.size());
}
BENCHMARK(BM_MyPaintingRebuild500)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
