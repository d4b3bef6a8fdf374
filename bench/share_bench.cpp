// Sharing's two costs. "Share" is the whole share of a painted 1024 x 1024 picture through the share manager: read,
// decode, the watermark stamped over its rectangle only, encode, the share file written and placed in the outbox
// (target: under 200 ms). "Video" is the video maker's build of 101 recorded 512 x 512 frames with the 1.4 s hold
// and the app's ending clip through ffmpeg (target: under 3 s on its worker; skipped without ffmpeg). "Share video
// frames" is the main thread while a player's Share video runs in the whole app: a picture begun by the paint run,
// the record window replaying and recording it, the video maker building on its worker, the share sheet taking the
// MP4; each frame's wall time is measured (target: no frame over 33 ms; skipped without ffmpeg or the executable).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/core/engine.h"
#include "engine/io/roots.h"
#include "framework/hubs/UIBridge.h"
#include "platform/share_sheet.h"
#include "engine/render/image_codec.h"
#include "headless_engine.h"
#include "paint_ui/share/ShareManager.h"
#include "platform/video_build.h"
#include "platform/video_maker.h"
#include "storage/PathDefine.h"

namespace {

namespace fs = std::filesystem;

void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// A painting-like picture: soft bands of colour with hard edges, as a finished colour-by-number picture looks.
std::vector<uint8_t> Painting(int side, bool jpeg) {
  std::vector<uint8_t> px(static_cast<size_t>(side) * side * 3);
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      uint8_t* p = &px[(static_cast<size_t>(y) * side + x) * 3];
      const int cell = ((x / 64) * 7 + (y / 48) * 13) % 9;
      p[0] = static_cast<uint8_t>(80 + cell * 19);
      p[1] = static_cast<uint8_t>(200 - cell * 15);
      p[2] = static_cast<uint8_t>(120 + (cell * 37) % 100);
    }
  return jpeg ? engine::EncodeJpeg(engine::TextureFormat::RGB24, px.data(), side, side, 85).bytes
              : engine::EncodePng(engine::TextureFormat::RGB24, px.data(), side, side, 6).bytes;
}

void BM_SharePicture(benchmark::State& state) {
  bench_support::StartHeadlessEngine("brimvale_share_bench");
  WriteFile(PathDefine::GetPicTexturePath("bench_pic", PicTextureType::Paint_High, false), Painting(1024, false));
  ShareManager* share = ShareManager::Instance();
  for (auto _ : state) share->SharePicToSocial("bench_pic", true, false, nullptr);
}
BENCHMARK(BM_SharePicture)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_Video(benchmark::State& state) {
  bench_support::StartHeadlessEngine("brimvale_video_bench");
  if (!platform::VideoMaker::Get().CanCreateVideo()) {
    state.SkipWithError("no ffmpeg");
    return;
  }
  const std::string data = engine::Roots::PrivateData();
  const std::string frames = data + "/VelmoVideo";
  const std::vector<uint8_t> frame = Painting(512, true);
  char name[16];
  for (int i = 0; i < 101; ++i) {
    std::snprintf(name, sizeof name, "/%05d.jpg", i);
    WriteFile(frames + name, frame);
  }
  const std::string ending = engine::Roots::PackageFiles() + "/" + platform::VideoMaker::kPackagedLogoFolder;
  video_build::Plan plan;
  if (!video_build::MakePlan(frames, 16, {ending, 1.399999976158142, 30, "VF1_"}, &plan).ok) {
    state.SkipWithError("no plan");
    return;
  }
  for (auto _ : state) {
    video_build::Result r = video_build::Build(plan, data + "/VelmoVideoRuntime/bench.mp4", {});
    if (!r.ok) state.SkipWithError(r.message.c_str());
  }
  state.counters["frames"] = plan.TotalFrames();
}
BENCHMARK(BM_Video)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_ShareVideoMainThreadFrames(benchmark::State& state) {
  const fs::path dir = fs::temp_directory_path() / "brimvale_share_video_frames_bench";
  fs::remove_all(dir);
  if (!fs::exists("./src/app/brimvale") || !fs::is_directory("./assets/resources")) {
    state.SkipWithError("the executable or the app package is not built here");
    return;
  }
  if (!platform::VideoMaker::Get().CanCreateVideo()) {
    state.SkipWithError("no ffmpeg");
    return;
  }
  const std::string data = (dir / "data").string();
  const std::string paint = "./src/app/brimvale paint animal_pig_3 --stop-after 60 --net off --data-dir " + data +
                            " --out " + (dir / "out").string() + " >/dev/null 2>&1";
  if (std::system(paint.c_str()) != 0) {
    state.SkipWithError("the paint run failed");
    return;
  }
  AppRootOptions o;
  o.dataDir = data;
  o.headless = true;
  o.fixedDelta = 1.0 / 60.0;
  o.loopbackNetworkOnly = true;
  o.withDesktopSdkManager = true;
  o.withPaintWorkers = true;
  bench_support::StartRoot(o);
  for (int i = 0; i < 600; ++i) engine::Engine::StepFrame();  // the start-up load
  platform::ShareSheet::Get().Reset();
  using Clock = std::chrono::steady_clock;
  std::vector<double> frames;
  for (auto _ : state) {
    RaiseEvent(UIBridge::onDetailViewBtnClick, [](DetailViewBtnClickArgs& a) {
      a.picName = "animal_pig_3";
      a.btnType = DetailBtnType::ShareVideo;
    });
    for (int i = 0; i < 20'000 && platform::ShareSheet::Get().LastShared().empty(); ++i) {
      const auto t0 = Clock::now();
      engine::Engine::StepFrame();
      frames.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
  }
  if (platform::ShareSheet::Get().LastShared().empty()) state.SkipWithError("the video was never shared");
  std::vector<double> sorted = frames;
  std::sort(sorted.begin(), sorted.end());
  state.counters["frames"] = static_cast<double>(frames.size());
  state.counters["max_frame_ms"] = sorted.empty() ? 0 : sorted.back();
  state.counters["p99_frame_ms"] = sorted.empty() ? 0 : sorted[sorted.size() * 99 / 100];
  state.counters["frames_over_33ms"] =
      static_cast<double>(std::count_if(frames.begin(), frames.end(), [](double ms) { return ms > 33.0; }));
}
BENCHMARK(BM_ShareVideoMainThreadFrames)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
