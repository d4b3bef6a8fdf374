// Sharing's two costs. "Share" is the whole share of a painted 1024 x 1024 picture through the share manager: read,
// decode, the watermark stamped over its rectangle only, encode, the share file written and placed in the outbox
// (target: under 200 ms). "Video" is the video maker's build of 101 recorded 512 x 512 frames with the 1.4 s hold
// and the app's ending clip through ffmpeg (target: under 3 s on its worker; skipped without ffmpeg).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/io/roots.h"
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

}  // namespace

BENCHMARK_MAIN();
