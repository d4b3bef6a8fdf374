// The app as a player meets it, started headless through its root on the real clock (frames as fast as they go,
// a millisecond of rest after each so the workers' results come in as they would under the window's pacing):
//   - cold start: a fresh data folder to the gallery shown and the start-up window gone, beside the part the
//     start-up bar does not cover (the data loaded, when the bar could end) and the bar's own run at its fixed speed;
//   - a picture opened as a gallery click opens it (the click's hub event, which the flow controller takes) until
//     the paint engine is ready, and until the paint screen is shown behind the loading bar, for a 2048 x 2048
//     picture put in a copy of the built package under a built-in id;
//   - resident memory and live textures before and after opening and closing 20 pictures in a row.
// Run: build/app_bench (from the build folder, so the built package is found). Figures are the counters.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/AppRoot.h"
#include "app/PackageLocation.h"
#include "ads_analytics/EventMgr.h"
#include "app_shell/windows/LoadingProgressStep.h"
#include "content/catalogue/DataHelper.h"
#include "content/catalogue/DataManager.h"
#include "content/catalogue/PictureData.h"
#include "content/configuration/LV_ConfigCacheMgr.h"
#include "engine/core/engine.h"
#include "engine/core/scoped_connection.h"
#include "engine/io/files.h"
#include "engine/render/texture.h"
#include "framework/hubs/GameResponse.h"
#include "framework/hubs/UIBridge.h"
#include "paint/authoring/PictureBuilder.h"
#include "paint/model/IPaintRuntimeData.h"
#include "paint/authoring/SyntheticPicture.h"
#include "paint/processing/LV_ImageDataResolver.h"
#include "storage/SerializeUtil.h"
#include "ui/UIManager.h"
#include "ui/driver/UiDriver.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr const char* kStartUpWindow = "Panel_PreLoading_New";
constexpr const char* kMainWindow = "GameMainWindow";
constexpr const char* kLoadingWindow = "Panel_Loading";
constexpr const char* kPaintWindow = "Panel_PaintView_Third";
constexpr const char* kBigPicture = "animal_lion_2";  // its container is swapped for the 2048 x 2048 one
constexpr int kBigSide = 2048;
constexpr int kPicturesInARow = 20;
constexpr int kMaxFrames = 20000;  // every wait is bounded; at least 20 s of frames

double MsSince(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

void StepOneFrame() {
  engine::Engine::StepFrame();
  std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

template <class F>
bool PumpUntil(F&& done, int maxFrames = kMaxFrames) {
  for (int i = 0; i < maxFrames && !done(); ++i) StepOneFrame();
  return done();
}

bool Shown(const char* window) {
  const UIManager* windows = UIManager::InstanceNotAutoCreate();
  return windows && windows->IsShown(window);
}

bool Present(const char* window) {
  const UIManager* windows = UIManager::InstanceNotAutoCreate();
  return windows && windows->FindWindow(window) != nullptr;
}

bool DataLoaded() {
  const DataManager* data = DataManager::InstanceNotAutoCreate();
  return data && data->isDone();
}

bool GalleryShown() { return DataLoaded() && Shown(kMainWindow) && !Present(kStartUpWindow); }

AppRoot& Root() {
  static AppRoot* root = new AppRoot;  // never destroyed: the benchmarks run to the process's end
  return *root;
}

// The executable's headless start with the window's clock: real frame times, paint workers on.
AppRootOptions PlayerOptions(const std::string& folder, const std::string& packageDir = {}) {
  const fs::path dir = fs::temp_directory_path() / folder;
  fs::remove_all(dir);
  AppRootOptions o;
  o.dataDir = dir.string();
  o.packageDir = packageDir;
  o.headless = true;
  o.fixedDelta = 0;
  o.loopbackNetworkOnly = true;
  o.withPaintWorkers = true;
  o.logStartLine = false;
  return o;
}

bool Launch(const AppRootOptions& options) {
  if (Root().started()) Root().Stop();
  return Root().Start(options);
}

long ResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  long size = 0, resident = 0;
  statm >> size >> resident;
  return resident * ::sysconf(_SC_PAGESIZE);
}

// "name WxH" of each live texture, sorted, so two listings can be compared.
std::vector<std::string> LiveTextureLines() {
  std::vector<std::string> lines;
  for (const engine::LiveTextureInfo& t : engine::Texture::LiveTextures())
    lines.push_back((t.name.empty() ? std::string("(unnamed)") : t.name) + " " + std::to_string(t.width) + "x" +
                    std::to_string(t.height));
  std::sort(lines.begin(), lines.end());
  return lines;
}

// What `after` holds that `before` does not (and the reverse), one line each on stderr.
void PrintTextureChange(const std::vector<std::string>& before, const std::vector<std::string>& after) {
  std::vector<std::string> added, gone;
  std::set_difference(after.begin(), after.end(), before.begin(), before.end(), std::back_inserter(added));
  std::set_difference(before.begin(), before.end(), after.begin(), after.end(), std::back_inserter(gone));
  for (const std::string& line : added) std::fprintf(stderr, "app_bench: texture added: %s\n", line.c_str());
  for (const std::string& line : gone) std::fprintf(stderr, "app_bench: texture gone: %s\n", line.c_str());
}

double Mb(long bytes) { return static_cast<double>(bytes) / (1024.0 * 1024.0); }

// ---- cold start --------------------------------------------------------------------------------------------------

void BM_ColdStartToGallery(benchmark::State& state) {
  double totalMs = 0, dataMs = 0, rootMs = 0, firstMs = 0;
  int runs = 0;
  for (auto _ : state) {
    if (Root().started()) Root().Stop();
    const AppRootOptions options = PlayerOptions("brimvale-app-bench-cold");
    const auto t0 = Clock::now();
    if (!Root().Start(options)) {
      state.SkipWithError("the app did not start");
      return;
    }
    const double started = MsSince(t0);
    if (!PumpUntil(DataLoaded)) {
      state.SkipWithError("the start-up load did not end");
      return;
    }
    const double loaded = MsSince(t0);
    if (!PumpUntil(GalleryShown)) {
      state.SkipWithError("the gallery was not shown");
      return;
    }
    const double shown = MsSince(t0);
    state.SetIterationTime(shown / 1000.0);
    if (runs == 0) firstMs = shown;
    totalMs += shown;
    dataMs += loaded;
    rootMs += started;
    ++runs;
  }
  Root().Stop();
  // The bar runs 0 to 100 at its fixed speed whatever the load does: the part of the start it alone sets.
  const double barMs = 100.0 / loading_progress::kPointsPerSecond * 1000.0;
  state.counters["start_to_gallery_ms"] = totalMs / runs;
  state.counters["first_start_ms"] = firstMs;
  state.counters["root_start_ms"] = rootMs / runs;
  state.counters["data_loaded_ms"] = dataMs / runs;  // not the bar's: the bar could end from here on
  state.counters["bar_animation_ms"] = barMs;
  state.counters["after_bar_ms"] = totalMs / runs - barMs;  // what the start adds once the bar could be full
}
BENCHMARK(BM_ColdStartToGallery)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

// ---- a 2048 x 2048 picture from a gallery click ---------------------------------------------------------------

// A copy of the built package whose kBigPicture container is a generated picture of about 2000 rooms at 2048 x 2048,
// stored as the content build stores containers. Empty when the package or the picture cannot be made.
std::string PackageWithBigPicture() {
  const PackageChoice built = FindAppPackage("");
  const fs::path original = built.dir;
  const fs::path container = original / "files" / "ImageDatas" / (std::string(kBigPicture) + ".lv");
  if (!fs::exists(container)) {
    std::fprintf(stderr, "app_bench: no built package with %s (run from the build folder)\n", kBigPicture);
    return {};
  }
  const fs::path copy = fs::temp_directory_path() / "brimvale-app-bench-package";
  fs::remove_all(copy);
  std::error_code ec;
  fs::copy(original, copy, fs::copy_options::recursive, ec);
  if (ec) {
    std::fprintf(stderr, "app_bench: cannot copy the package: %s\n", ec.message().c_str());
    return {};
  }
  const auto picture = SyntheticPicture::Cells(kBigSide, kBigSide, 45, 45, 11);
  PictureBuilder::Result made = PictureBuilder::Build(picture.pixels, kBigSide, kBigSide, {});
  if (!made.ok()) {
    std::fprintf(stderr, "app_bench: %s\n", made.error.c_str());
    return {};
  }
  auto bytes = LV_ImageDataResolver::ToImageDataBytes(&made.data);
  if (!bytes) return {};
  SerializeUtil::EncodeBytes(*bytes);
  if (!engine::files::WriteAllBytes((copy / "files" / "ImageDatas" / (std::string(kBigPicture) + ".lv")).string(),
                                    *bytes))
    return {};
  return copy.string();
}

void ClickPicture(const std::string& picName) {
  RaiseEvent(UIBridge::onPictureItemClick, [&](PictureItemClickArgs& a) {
    a.picName = picName;
    a.viewType = PicViewType::Gallery;
  });
  EventMgr::SendImageStart(picName, "work");  // as the gallery cell follows its click
}

// Back out of the paint screen as the player does (the back key), then the gallery shown again and the frame's
// destroys done.
bool ClosePicture(UiDriver& driver) {
  if (!driver.Back()) return false;
  if (!PumpUntil([] { return Shown(kMainWindow) && !Shown(kPaintWindow); })) return false;
  for (int i = 0; i < 5; ++i) StepOneFrame();
  return true;
}

struct OpenTimes {
  bool ok = false;
  double readyMs = 0, shownMs = 0;
  int rooms = 0;  // of the picture the paint engine made ready
};

// From the click to onPaintInitFinish, and to the paint screen shown with the loading window gone.
OpenTimes OpenPicture(const std::string& picName) {
  OpenTimes times;
  double readyMs = -1;
  const auto t0 = Clock::now();
  engine::ScopedConnection ready =
      GameResponse::Paint::onPaintInitFinish.Connect([&](const std::shared_ptr<PaintInitFinishArgs>& args) {
        if (readyMs >= 0) return;
        readyMs = MsSince(t0);
        if (args && args->runtimeData) times.rooms = static_cast<int>(args->runtimeData->GetRemainRooms(false).size());
      });
  ClickPicture(picName);
  if (!PumpUntil([&] { return Shown(kPaintWindow) && !Shown(kLoadingWindow); })) return times;
  times.shownMs = MsSince(t0);
  times.readyMs = readyMs;
  times.ok = readyMs >= 0;
  return times;
}

void BM_OpenPicture2048FromGallery(benchmark::State& state) {
  static const std::string package = PackageWithBigPicture();
  if (package.empty() || !Launch(PlayerOptions("brimvale-app-bench-open", package)) || !PumpUntil(GalleryShown)) {
    state.SkipWithError("the app with the 2048 x 2048 picture did not reach the gallery");
    return;
  }
  UiDriver driver([] { StepOneFrame(); });
  double readySum = 0, shownSum = 0, firstReady = 0, firstShown = 0;
  int runs = 0, rooms = 0;
  for (auto _ : state) {
    if (DataHelper::IsPictureHasPainted(kBigPicture) || DataHelper::IsPictureHasFinished(kBigPicture)) {
      state.SkipWithError("the picture counts as painted: a click would open its detail view");
      break;
    }
    const OpenTimes t = OpenPicture(kBigPicture);
    if (!t.ok) {
      state.SkipWithError("the picture did not open to a ready paint screen");
      break;
    }
    state.SetIterationTime(t.readyMs / 1000.0);
    if (runs == 0) {
      firstReady = t.readyMs;
      firstShown = t.shownMs;
    }
    rooms = t.rooms;
    readySum += t.readyMs;
    shownSum += t.shownMs;
    ++runs;
    state.PauseTiming();
    const bool closed = ClosePicture(driver);
    state.ResumeTiming();
    if (!closed) {
      state.SkipWithError("the paint screen did not close back to the gallery");
      break;
    }
  }
  Root().Stop();
  if (runs == 0) return;
  state.counters["click_to_paint_ready_ms"] = readySum / runs;
  state.counters["click_to_paint_screen_ms"] = shownSum / runs;
  state.counters["first_paint_ready_ms"] = firstReady;
  state.counters["first_paint_screen_ms"] = firstShown;
  state.counters["picture_side"] = kBigSide;
  state.counters["rooms"] = rooms;  // about 2000: the generated picture, not the built-in one it stands in for
}
BENCHMARK(BM_OpenPicture2048FromGallery)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

// ---- memory over 20 pictures in a row -------------------------------------------------------------------------

// The first `count` built-in pictures of the gallery's classes, each once (offline, the others cannot load).
std::vector<std::string> GalleryPictures(int count) {
  std::vector<std::string> ids;
  const std::vector<PictureClass>* classes = DataHelper::GetAllPicClass();
  if (!classes) return ids;
  for (const PictureClass& pictureClass : *classes) {
    const std::vector<PictureData*>* pictures = DataHelper::GetPicDatas(pictureClass.name);
    if (!pictures) continue;
    for (const PictureData* picture : *pictures) {
      if (!picture || !picture->GetIsLocal() || static_cast<int>(ids.size()) >= count) continue;
      if (std::find(ids.begin(), ids.end(), picture->nameID) == ids.end()) ids.push_back(picture->nameID);
    }
  }
  return ids;
}

// The gallery back and settled after a close: its thumbnails in again, the caches' release timers run.
void Settle() {
  for (int i = 0; i < 180; ++i) StepOneFrame();
}

// The first picture loads what every later one shares (the paint screen's textures, the number font's pages), so
// the leak test compares the state after the first picture with the state after the twentieth; the state before
// any picture is reported beside them, and what the first one left for good is listed on stderr.
void BM_TwentyPicturesInARow(benchmark::State& state) {
  for (auto _ : state) {
    if (!Launch(PlayerOptions("brimvale-app-bench-memory")) || !PumpUntil(GalleryShown)) {
      state.SkipWithError("the app did not reach the gallery");
      return;
    }
    Settle();
    const std::vector<std::string> pictures = GalleryPictures(kPicturesInARow);
    if (static_cast<int>(pictures.size()) < kPicturesInARow) {
      state.SkipWithError("fewer than 20 pictures in the gallery");
      return;
    }
    UiDriver driver([] { StepOneFrame(); });
    const int texturesStart = engine::Texture::LiveCount();
    ::malloc_trim(0);  // what earlier benchmarks freed is not this one's
    const long residentStart = ResidentBytes();
    const std::vector<std::string> listedStart = LiveTextureLines();
    int texturesFirst = 0;
    long residentFirst = 0;
    std::vector<std::string> listedFirst;
    for (int i = 0; i < kPicturesInARow; ++i) {
      const OpenTimes t = OpenPicture(pictures[i]);
      if (!t.ok || !ClosePicture(driver)) {
        state.SkipWithError(("picture " + pictures[i] + " did not open and close").c_str());
        return;
      }
      if (i == 0) {
        Settle();
        texturesFirst = engine::Texture::LiveCount();
        residentFirst = ResidentBytes();
        listedFirst = LiveTextureLines();
      }
    }
    Settle();
    const std::vector<std::string> listedAfter = LiveTextureLines();
    std::fprintf(stderr, "app_bench: textures the first picture left for all later ones:\n");
    PrintTextureChange(listedStart, listedFirst);
    std::fprintf(stderr, "app_bench: textures left by pictures 2 to 20:\n");
    PrintTextureChange(listedFirst, listedAfter);
    state.counters["textures_start"] = texturesStart;
    state.counters["textures_after_1"] = texturesFirst;
    state.counters["textures_after_20"] = engine::Texture::LiveCount();
    state.counters["resident_start_mb"] = Mb(residentStart);
    state.counters["resident_after_1_mb"] = Mb(residentFirst);
    state.counters["resident_after_20_mb"] = Mb(ResidentBytes());
    if (const LV_ConfigCacheMgr* caches = LV_ConfigCacheMgr::InstanceNotAutoCreate()) {
      state.counters["cached_textures_after_20"] = static_cast<double>(caches->textureEntryCount());
      state.counters["cached_image_data_after_20"] = static_cast<double>(caches->imageDataEntryCount());
    }
    // What the allocator keeps of freed memory is not held by the app: resident after handing it back.
    ::malloc_trim(0);
    state.counters["resident_after_20_trimmed_mb"] = Mb(ResidentBytes());
    Root().Stop();
  }
}
BENCHMARK(BM_TwentyPicturesInARow)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
