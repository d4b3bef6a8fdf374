// The story book window of the real app on a 1080 x 1920 screen with 8 render threads, over a package whose book
// "bench_book" has 200 pages (the catalogue's own pictures over again): the grid flung from the top to its last line
// and back at 120 units a frame, twice (the first fling meets cold thumbnails, loaded and built off the main thread
// while the frames go on; the second runs warm). Reports the average, 99th-percentile and worst frame of each (the
// target: 60 frames a second, under 16.7 ms), the cells against the layout's pool (a fling makes none), the live
// textures at their peak (a rebind releases the page it showed), the image decodes the main thread made during the
// flings (none expected) and, apart, RefreshView for the book shown again.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/AppRoot.h"
#include "content/catalogue/DataManager.h"
#include "daily_story_events/stories/LVWindow_StoryDetail.h"
#include "daily_story_events/stories/LV_GushiImgItem.h"
#include "engine/core/engine.h"
#include "engine/io/codec/zip.h"
#include "engine/io/files.h"
#include "engine/render/image_codec.h"
#include "engine/render/render_target.h"
#include "engine/render/render_workers.h"
#include "engine/render/texture.h"
#include "ui/UIManager.h"
#include "ui/lists/LV_AttachSRTool.h"
#include "ui/lists/LV_DragCallBackSR.h"

namespace {

namespace fs = std::filesystem;

constexpr int kPages = 200;
constexpr float kStep = 120.f;
constexpr const char* kBook = "bench_book";

// Built-in catalogue pictures whose thumbnails the package holds.
const std::vector<std::string>& PagePictures() {
  static const std::vector<std::string> ids = {"animal_lion_2",  "animal_dog_2",    "animal_frog_2", "animal_pig_3",
                                               "flower_daisy_2", "flower_tulips_2", "food_apple_2"};
  return ids;
}

// A package beside the data: every folder of the built one linked, the document given the bench's book.
bool MakePackage(const fs::path& package) {
  const fs::path built = fs::absolute("./assets");
  fs::create_directories(package / "resources" / "Data");
  for (const auto& entry : fs::directory_iterator(built))
    if (entry.path().filename() != "resources") fs::create_symlink(entry.path(), package / entry.path().filename());
  for (const auto& entry : fs::directory_iterator(built / "resources"))
    if (entry.path().filename() != "Data")
      fs::create_symlink(entry.path(), package / "resources" / entry.path().filename());
  for (const auto& entry : fs::directory_iterator(built / "resources" / "Data"))
    if (entry.path().filename() != "ConfigData.json.bytes")
      fs::create_symlink(entry.path(), package / "resources" / "Data" / entry.path().filename());
  const auto zipped = engine::files::ReadAllBytes((built / "resources/Data/ConfigData.json.bytes").string());
  if (!zipped) return false;
  auto plain = engine::ZipFirstEntry(*zipped);
  if (!plain) return false;
  std::string document(plain->begin(), plain->end());
  const std::string info =
      std::string(R"({"c_id":900,"c_order":900,"c_name":")") + kBook +
      R"(","c_creator_name":"Brimvale","c_creator_portrait":"","c_title":"story_garden_title","c_content":)"
      R"("story_garden_text","c_detailcover":"","c_valid_type":"date","c_valid_date":"2025-01-01",)"
      R"("c_end_date":"2099-12-31","c_unlocktype":"free"},)";
  std::string pages;
  for (int p = 0; p < kPages; ++p) {
    const std::string& pic = PagePictures()[static_cast<size_t>(p) % PagePictures().size()];
    pages += R"({"c_id":)" + std::to_string(9000 + p) + R"(,"c_order":)" + std::to_string(p + 1) + R"(,"c_name":")" +
             kBook + R"(","c_storyId":")" + kBook + "_" + std::to_string(p + 1) + R"(","c_pic_name":")" + pic +
             R"(","c_valid_type":"date","c_valid_date":"2025-01-01","c_end_date":"2099-12-31"},)";
  }
  for (const auto& [key, items] : {std::pair<std::string, std::string>{"StoryBookInfo", info}, {"StoryBook", pages}}) {
    const size_t at = document.find("\"" + key + "\":[");
    if (at == std::string::npos) return false;
    document.insert(at + key.size() + 4, items);
  }
  auto rezipped = engine::ZipSingle(std::span(reinterpret_cast<const uint8_t*>(document.data()), document.size()),
                                    "ConfigData.json", 6);
  return rezipped &&
         engine::files::WriteAllBytes((package / "resources/Data/ConfigData.json.bytes").string(), *rezipped);
}

double Frame() {
  const auto t0 = std::chrono::steady_clock::now();
  engine::Engine::StepFrame();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

template <class F>
bool PumpUntil(F&& done, int maxFrames) {
  for (int i = 0; i < maxFrames && !done(); ++i) engine::Engine::StepFrame();
  return done();
}

LVWindow_StoryDetail* Window() {
  return dynamic_cast<LVWindow_StoryDetail*>(UIManager::Instance()->FindWindow(LVWindow_StoryDetail::kClassName));
}

// The app started once for both benchmarks, the book open and at rest; never stopped (the process ends first).
LVWindow_StoryDetail* OpenBook() {
  static LVWindow_StoryDetail* opened = []() -> LVWindow_StoryDetail* {
    const fs::path base = fs::temp_directory_path() / ("brimvale-story-bench-" + std::to_string(::getpid()));
    fs::remove_all(base);
    if (!MakePackage(base / "package")) return nullptr;
    engine::RenderWorkers::SetThreadCount(8);
    static AppRoot* root = new AppRoot;
    AppRootOptions o;
    o.dataDir = (base / "data").string();
    o.packageDir = (base / "package").string();
    o.headless = true;
    o.fixedDelta = 1.0 / 60.0;
    o.loopbackNetworkOnly = true;
    if (!root->Start(o)) return nullptr;
    engine::ScreenTarget::SetSize(1080, 1920);
    if (!PumpUntil(
            [] {
              const DataManager* data = DataManager::InstanceNotAutoCreate();
              return data && data->isDone() && UIManager::Instance()->IsShown("GameMainWindow");
            },
            8000))
      return nullptr;
    LVWindow_StoryDetail::ShowView(false, kBook);
    if (!PumpUntil([] { return Window() && Window()->IsShown() && !Window()->IsLock(); }, 600)) return nullptr;
    PumpUntil([] { return false; }, 30);
    return Window();
  }();
  return opened;
}

struct Pass {
  std::vector<double> frameMs;
  double totalMs = 0, worstMs = 0;
  int peakTextures = 0;
  size_t peakCells = 0;
  long mainThreadDecodes = 0;

  double Avg() const { return frameMs.empty() ? 0 : totalMs / static_cast<double>(frameMs.size()); }
  // On a shared machine the single worst frame is often another process's doing.
  double P99() const {
    if (frameMs.empty()) return 0;
    std::vector<double> sorted = frameMs;
    std::sort(sorted.begin(), sorted.end());
    return sorted[sorted.size() * 99 / 100];
  }
};

Pass Fling(LVWindow_StoryDetail* w) {
  Pass pass;
  engine::RectTransform* content = w->picScollRectList->sr->content.Get();
  const float end = std::max(0.f, content->size().y - 1920.f);
  const long decodesBefore = engine::MainThreadDecodeCount();
  auto step = [&](float y) {
    content->set_anchored_position({content->anchored_position().x, y});
    const double ms = Frame();
    pass.totalMs += ms;
    pass.frameMs.push_back(ms);
    pass.worstMs = std::max(pass.worstMs, ms);
    pass.peakTextures = std::max(pass.peakTextures, engine::Texture::LiveCount());
    pass.peakCells = std::max(pass.peakCells, w->storyPicItemList.size());
  };
  for (float y = 0; y < end; y += kStep) step(y);
  for (float y = end; y > 0; y -= kStep) step(y);
  step(0);
  pass.mainThreadDecodes = engine::MainThreadDecodeCount() - decodesBefore;
  return pass;
}

void BM_StoryDetailFling200(benchmark::State& state) {
  LVWindow_StoryDetail* w = OpenBook();
  if (!w || w->PageCount() != kPages) {
    state.SkipWithError("the bench book did not open");
    return;
  }
  Pass cold, warm;
  for (auto _ : state) {
    cold = Fling(w);
    warm = Fling(w);
  }
  // Back at the top and settled: every shown cell has its page's picture (the loads did run).
  PumpUntil([] { return false; }, 60);
  int withPicture = 0, shownCells = 0;
  for (const auto& h : w->storyPicItemList) {
    const LV_GushiImgItem* cell = h.Get();
    if (!cell || !cell->sceneObject()->ActiveInHierarchy()) continue;
    ++shownCells;
    if (cell->pic.Get() && cell->pic->texture()) ++withPicture;
  }
  state.counters["shown_cells_with_picture"] = withPicture;
  state.counters["shown_cells"] = shownCells;
  state.counters["cold_avg_ms"] = cold.Avg();
  state.counters["cold_p99_ms"] = cold.P99();
  state.counters["cold_worst_ms"] = cold.worstMs;
  state.counters["warm_avg_ms"] = warm.Avg();
  state.counters["warm_p99_ms"] = warm.P99();
  state.counters["warm_worst_ms"] = warm.worstMs;
  state.counters["frames"] = static_cast<double>(cold.frameMs.size() + warm.frameMs.size());
  state.counters["cells_peak"] = static_cast<double>(std::max(cold.peakCells, warm.peakCells));
  state.counters["pool_N"] = w->layout().poolSize;
  state.counters["peak_live_textures"] = std::max(cold.peakTextures, warm.peakTextures);
  state.counters["main_thread_decodes"] = static_cast<double>(cold.mainThreadDecodes + warm.mainThreadDecodes);
  std::printf(
      "story book fling, %d pages, 8 threads: cold avg %.2f ms p99 %.2f ms worst %.2f ms; warm avg %.2f ms p99 %.2f ms "
      "worst %.2f ms (60 fps on average: %s); cells %zu, pool N %d; peak live textures %d; main-thread decodes %ld; "
      "shown cells with their picture after the flings %d of %d\n",
      kPages, cold.Avg(), cold.P99(), cold.worstMs, warm.Avg(), warm.P99(), warm.worstMs,
      std::max(cold.Avg(), warm.Avg()) < 1000.0 / 60 ? "yes" : "no", std::max(cold.peakCells, warm.peakCells),
      w->layout().poolSize, std::max(cold.peakTextures, warm.peakTextures),
      cold.mainThreadDecodes + warm.mainThreadDecodes, withPicture, shownCells);
}
BENCHMARK(BM_StoryDetailFling200)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The refresh a show of the same book runs (the screen flow reopens it after a picture picked in it).
void BM_StoryDetailRefreshReopened(benchmark::State& state) {
  LVWindow_StoryDetail* w = OpenBook();
  if (!w) {
    state.SkipWithError("the bench book did not open");
    return;
  }
  for (auto _ : state) {
    w->RefreshView();
    benchmark::DoNotOptimize(w->storyPicItemList.size());
  }
}
BENCHMARK(BM_StoryDetailRefreshReopened)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
BENCHMARK_MAIN();
