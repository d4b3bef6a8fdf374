// The gallery tab of the real app on a 1080 x 1920 screen with 8 render threads: a category of 300 pictures flung
// down to its end and back, the grid moving 120 units a frame. The first fling meets cold thumbnails (loaded and
// built off the main thread while the frames go on); the second runs warm. Reports the average and worst frame of
// each (the target: 60 frames a second, under 16.7 ms), the cell views of a page (the layout's count, whatever the
// pictures), and the live textures and long rows at their peak (a re-bind releases the previous picture).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/AppRoot.h"
#include "content/catalogue/DataManager.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/render_target.h"
#include "engine/render/render_workers.h"
#include "engine/render/texture.h"
#include "home/gallery/LV_GalleryPanel.h"
#include "ui/UIManager.h"
#include "ui/lists/LV_DragCallBackSR.h"

namespace {

constexpr int kPictures = 300;
constexpr float kStep = 120.f;

struct Pass {
  std::vector<double> frameMs;
  double totalMs = 0, worstMs = 0;
  int frames = 0;
  int peakTextures = 0;
  size_t peakRows = 0;
};

double Frame() {
  const auto t0 = std::chrono::steady_clock::now();
  engine::Engine::StepFrame();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

Pass Fling(LV_GalleryPanel* gallery, int page) {
  Pass pass;
  engine::RectTransform* content = gallery->downVerticalSrs[static_cast<size_t>(page)]->sr->content.Get();
  const float end = content->size().y - gallery->layout.canvasHeight;
  auto step = [&](float y) {
    content->set_anchored_position({content->anchored_position().x, y});
    const double ms = Frame();
    pass.totalMs += ms;
    pass.frameMs.push_back(ms);
    pass.worstMs = std::max(pass.worstMs, ms);
    ++pass.frames;
    pass.peakTextures = std::max(pass.peakTextures, engine::Texture::LiveCount());
    pass.peakRows = std::max(pass.peakRows, gallery->longController.UsedItems(page).size());
  };
  for (float y = 0; y < end; y += kStep) step(y);
  for (float y = end; y > 0; y -= kStep) step(y);
  step(0);
  return pass;
}

void BM_GalleryFling(benchmark::State& state) {
  const std::string dir =
      (std::filesystem::temp_directory_path() / ("brimvale-gallery-bench-" + std::to_string(::getpid()))).string();
  std::filesystem::remove_all(dir);
  engine::RenderWorkers::SetThreadCount(8);
  AppRoot root;
  AppRootOptions o;
  o.dataDir = dir;
  o.headless = true;
  o.fixedDelta = 1.0 / 60.0;
  o.loopbackNetworkOnly = true;
  if (!root.Start(o)) {
    state.SkipWithError("the app did not start");
    return;
  }
  for (int i = 0; i < 8000; ++i) {
    const DataManager* data = DataManager::InstanceNotAutoCreate();
    if (data && data->isDone() && UIManager::Instance()->FindWindow("Panel_PreLoading_New") == nullptr) break;
    engine::Engine::StepFrame();
  }
  engine::ScreenTarget::SetSize(1080, 1920);
  UIManager* mgr = UIManager::Instance();
  if (LV_AWindow* main = mgr->FindWindow("GameMainWindow")) mgr->DestroyWindow(main);
  for (int i = 0; i < 3; ++i) engine::Engine::StepFrame();
  mgr->ShowWindow("GameMainWindow");
  for (int i = 0; i < 30; ++i) engine::Engine::StepFrame();
  LV_GalleryPanel* gallery = LV_GalleryPanel::instance();
  if (!gallery || gallery->allPicInfos.empty()) {
    state.SkipWithError("no gallery");
    return;
  }
  // The first category grown to 300 pictures: the catalogue's own records, over again, long pictures included.
  auto& pics = gallery->allPicInfos[0].picInfos;
  const auto source = pics;
  while (static_cast<int>(pics.size()) < kPictures) pics.push_back(source[pics.size() % source.size()]);
  pics.resize(kPictures);
  gallery->RefreshVerticalItems(-1, false);
  const int page = gallery->ShownPageView();
  Pass cold, warm;
  for (auto _ : state) {
    cold = Fling(gallery, page);
    warm = Fling(gallery, page);
  }
  auto ms = [](const Pass& p) { return p.frames ? p.totalMs / p.frames : 0.0; };
  // The 99th-percentile frame: on a shared machine the single worst frame is often another process's doing.
  auto p99 = [](Pass p) {
    if (p.frameMs.empty()) return 0.0;
    std::sort(p.frameMs.begin(), p.frameMs.end());
    return p.frameMs[p.frameMs.size() * 99 / 100];
  };
  state.counters["cold_p99_ms"] = p99(cold);
  state.counters["warm_p99_ms"] = p99(warm);
  state.counters["cold_avg_ms"] = ms(cold);
  state.counters["cold_worst_ms"] = cold.worstMs;
  state.counters["warm_avg_ms"] = ms(warm);
  state.counters["warm_worst_ms"] = warm.worstMs;
  state.counters["frames"] = cold.frames + warm.frames;
  state.counters["cell_views"] = static_cast<double>(gallery->LV_GalleryImgItems[static_cast<size_t>(page)].size());
  state.counters["layout_views"] = gallery->layout.cellViewsPerPage;
  state.counters["peak_live_textures"] = std::max(cold.peakTextures, warm.peakTextures);
  state.counters["peak_long_rows"] = static_cast<double>(std::max(cold.peakRows, warm.peakRows));
  std::printf(
      "gallery fling, 300 pictures, 8 threads: cold avg %.2f ms p99 %.2f ms worst %.2f ms; warm avg %.2f ms p99 %.2f "
      "ms worst %.2f ms (60 fps: %s); cell views %zu of the layout's %d; peak live textures %d\n",
      ms(cold), p99(cold), cold.worstMs, ms(warm), p99(warm), warm.worstMs, warm.worstMs < 1000.0 / 60 ? "yes" : "no",
      gallery->LV_GalleryImgItems[static_cast<size_t>(page)].size(), gallery->layout.cellViewsPerPage,
      std::max(cold.peakTextures, warm.peakTextures));
  root.Stop();
  std::filesystem::remove_all(dir);
}

BENCHMARK(BM_GalleryFling)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
