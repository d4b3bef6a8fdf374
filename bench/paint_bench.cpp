// The paint engine's heaviest path, on generated pictures of about 2000 rooms: container bytes to a picture ready to
// paint (each stage, the paint processor's set-up included, for line art stored as palette, grey+alpha and RGBA PNG),
// the room finder alone next to OpenCV's connectedComponents on the same line mask, and the resident memory of a
// processed picture. Run: build/paint_bench (the stage table and the summary lines follow Google Benchmark's).
#include <benchmark/benchmark.h>
#include <isa-l/igzip_lib.h>
#include <malloc.h>
#include <zlib.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#include <thread>
#include <unistd.h>

#include "engine/core/log.h"
#include "engine/render/image_codec.h"
#include "paint/processing/LV_DrawImgHandleTask.h"
#include "paint/processing/LV_DrawTaskMgr.h"
#include "paint/processing/LV_ImageDataResolver.h"
#include "paint/processing/LV_ImgBlockSearcher.h"
#include "paint/processing/ReadyToPaintTarget.h"
#include "paint/processing/RoomFloodFill.h"
#include "paint/authoring/LineArtPng.h"
#include "paint/authoring/PictureBuilder.h"
#include "engine/core/zeroed_bytes.h"
#include "paint/model/PaintTexture_Color16.h"
#include "paint/model/PaintTexture_Color32.h"
#include "paint/session/LV_DrawHandle.h"
#include "paint/authoring/SyntheticPicture.h"
#include "storage/SerializeUtil.h"

namespace {

struct Size {
  int w, h, cols, rows;
};
// About 2000 rooms each.
constexpr Size kSizes[] = {{1024, 1024, 45, 45}, {2048, 2048, 45, 45}, {2048, 4096, 32, 64}};

constexpr LineArtForm kForms[] = {LineArtForm::Palette, LineArtForm::GreyAlpha, LineArtForm::Rgba};

struct Picture {
  std::vector<std::uint8_t> stored;  // scrambled container bytes, as a file holds them
  LV_ImageDataPtr image;
  std::vector<std::uint8_t> lineFlags;  // 1 = line pixel, as the finder sees them
  int rooms = 0;
};

// The built picture with its line art in `form` (the builder writes the palette form).
const Picture& PictureOf(int index, int form = 0) {
  static std::map<std::pair<int, int>, Picture> cache;
  auto it = cache.find({index, form});
  if (it != cache.end()) return it->second;
  const Size s = kSizes[index];
  const auto pic = SyntheticPicture::Cells(s.w, s.h, s.cols, s.rows, 11);
  auto built = PictureBuilder::Build(pic.pixels, s.w, s.h, {});
  if (!built.ok()) {
    std::fprintf(stderr, "paint_bench: %s\n", built.error.c_str());
    std::exit(1);
  }
  const auto alpha = engine::DecodeImageAlpha(built.data.imageBytes);
  if (kForms[form] != LineArtForm::Palette) {
    std::string error;
    built.data.imageBytes = EncodeLineArtPng(alpha.image.pixels, s.w, s.h, kForms[form], error);
    if (built.data.imageBytes.empty()) {
      std::fprintf(stderr, "paint_bench: %s\n", error.c_str());
      std::exit(1);
    }
  }
  Picture p;
  p.rooms = built.roomCount;
  p.stored = *LV_ImageDataResolver::ToImageDataBytes(&built.data);
  SerializeUtil::EncodeBytes(p.stored);
  p.image = std::make_shared<LV_ImageData>(built.data);
  const std::size_t n = static_cast<std::size_t>(s.w) * s.h;
  p.lineFlags.resize(n);
  for (std::size_t i = 0; i < n; ++i) p.lineFlags[i] = alpha.image.pixels[i] >= 255 - PictureBuilder::kLineFactorDiff;
  return cache.emplace(std::make_pair(index, form), std::move(p)).first->second;
}

// The image data of a PNG, its IDAT pieces in order.
std::vector<std::span<const std::uint8_t>> ImageDataPieces(std::span<const std::uint8_t> png) {
  std::vector<std::span<const std::uint8_t>> pieces;
  for (std::size_t at = 8; at + 12 <= png.size();) {
    const std::uint32_t length = (std::uint32_t{png[at]} << 24) | (std::uint32_t{png[at + 1]} << 16) |
                                 (std::uint32_t{png[at + 2]} << 8) | png[at + 3];
    if (at + 12 + length > png.size()) break;
    if (std::memcmp(png.data() + at + 4, "IDAT", 4) == 0) pieces.push_back(png.subspan(at + 8, length));
    at += 12 + length;
  }
  return pieces;
}

// Inflate alone, the line art's whole stream into a 128 KiB band as the decoders take it: through ISA-L (the streamed
// road) and through zlib (what libpng's road spends). The fastest of a few runs, in ms.
struct InflateTimes {
  double isal = 0, zlib = 0;
};
InflateTimes TimeInflate(std::span<const std::uint8_t> png) {
  const auto pieces = ImageDataPieces(png);
  std::vector<std::uint8_t> band(128 * 1024);
  InflateTimes best{1e9, 1e9};
  for (int run = 0; run < 5; ++run) {
    auto begin = std::chrono::steady_clock::now();
    auto state = std::make_unique<inflate_state>();
    isal_inflate_init(state.get());
    state->crc_flag = ISAL_ZLIB;
    for (const auto piece : pieces) {
      state->next_in = const_cast<std::uint8_t*>(piece.data());
      state->avail_in = static_cast<std::uint32_t>(piece.size());
      while (state->avail_in > 0 && state->block_state != ISAL_BLOCK_FINISH) {
        state->next_out = band.data();
        state->avail_out = static_cast<std::uint32_t>(band.size());
        if (isal_inflate(state.get()) != ISAL_DECOMP_OK) break;
      }
    }
    best.isal = std::min(best.isal,
                         std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count());
    begin = std::chrono::steady_clock::now();
    z_stream z{};
    inflateInit(&z);
    for (const auto piece : pieces) {
      z.next_in = const_cast<Bytef*>(piece.data());
      z.avail_in = static_cast<uInt>(piece.size());
      int ret = Z_OK;
      while (z.avail_in > 0 && ret == Z_OK) {
        z.next_out = band.data();
        z.avail_out = static_cast<uInt>(band.size());
        ret = inflate(&z, Z_NO_FLUSH);
      }
    }
    inflateEnd(&z);
    best.zlib = std::min(best.zlib,
                         std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count());
  }
  return best;
}

std::string SizeName(int index) { return std::to_string(kSizes[index].w) + "x" + std::to_string(kSizes[index].h); }

// Container bytes to a picture ready to paint: unscramble and read, then the processing task on its manager, pumped
// the way the frame loop pumps it, then the paint processor's set-up and first upload. Returns the result; stage
// times go to `stages`, `readMs` and `processorMs`.
LV_DrawTextureDataPtr ProcessOnce(LV_DrawTaskMgr& mgr, std::vector<std::uint8_t> bytes,
                                  LV_DrawImgHandleTask::StageTimes& stages, double& readMs, double* processorMs,
                                  LV_DrawHandle* handle) {
  const auto t0 = std::chrono::steady_clock::now();
  auto image = LV_ImageDataResolver::ToImageData(bytes);
  readMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  auto task = std::make_shared<LV_DrawImgHandleTask>(image, "bench");
  LV_DrawTextureDataPtr result;
  task->onComplete = [&](Task& t) { result = static_cast<LV_DrawImgHandleTask&>(t).GetResult(); };
  task->Start();
  while (!task->IsCompleted()) {
    mgr.Update();
    std::this_thread::yield();
  }
  stages = task->stageTimes();
  task->Dispose();
  if (handle && result) {
    const auto p0 = std::chrono::steady_clock::now();
    handle->Create(result);
    handle->Tick();
    *processorMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - p0).count();
  }
  return result;
}

struct StageRow {
  double read = 0, decode = 0, lines = 0, rooms = 0, ids = 0, groups = 0, textures = 0, processor = 0, total = 0;
};
std::map<std::string, double> g_finderMs, g_opencvMs, g_opencvOneMs, g_fillOneThreadMs;
std::map<std::pair<int, int>, StageRow> g_stageRows;
std::map<std::pair<int, int>, InflateTimes> g_inflate;

// The paint processor's set-up in its parts, on one processed picture, next to the cost of fresh memory itself:
// writing as many bytes of newly mapped pages (the paint colours and the paint texture) as the set-up writes.
struct ProcessorParts {
  double fill = 0, textures = 0, upload = 0, freshWrite = 0, freshMb = 0;
  long faults = 0;  // page faults of the whole set-up
};

long MinorFaults() {
  rusage usage{};
  getrusage(RUSAGE_THREAD, &usage);
  return usage.ru_minflt;
}
std::map<int, ProcessorParts> g_processorParts;

double MsSince(std::chrono::steady_clock::time_point t) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count();
}

ProcessorParts TimeProcessorParts(const LV_DrawTextureData& d) {
  constexpr int kRuns = 3;
  ProcessorParts sum;
  const std::size_t n = static_cast<std::size_t>(d.width) * d.height;
  for (int run = 0; run < kRuns; ++run) {
    const long faults = MinorFaults();
    auto t = std::chrono::steady_clock::now();
    std::vector<engine::Color32> colors;
    LV_DrawHandle::FillInitialPaintColors(d, colors);
    sum.fill += MsSince(t);
    t = std::chrono::steady_clock::now();
    PaintTexture_Color32 paint(d.width, d.height, std::move(colors), "paintTex");
    PaintTexture_Color16 mask(d.width, d.height, "specialMaskTex");
    sum.textures += MsSince(t);
    t = std::chrono::steady_clock::now();
    paint.ApplyIfNeed();
    mask.ApplyIfNeed();
    sum.upload += MsSince(t);
    sum.faults += MinorFaults() - faults;
    paint.Dispose();
    mask.Dispose();
    t = std::chrono::steady_clock::now();
    for (int k = 0; k < 2; ++k) {
      engine::ZeroedBytes fresh(n * 4);
      std::memset(fresh.data(), 1, fresh.size());
      benchmark::DoNotOptimize(fresh.data());
    }
    sum.freshWrite += MsSince(t);
  }
  return {sum.fill / kRuns,       sum.textures / kRuns, sum.upload / kRuns,
          sum.freshWrite / kRuns, 2.0 * n * 4 / 1e6,    sum.faults / kRuns};
}

// The last-level cache in MB: the kernel's cache description first (on a virtual machine glibc's sysconf may give
// the host's whole L3), else sysconf.
double L3Mb() {
  std::ifstream size("/sys/devices/system/cpu/cpu0/cache/index3/size");
  double kib = 0;
  if (size >> kib && kib > 0) return kib / 1024;  // "32768K"
  return static_cast<double>(std::max(0L, sysconf(_SC_LEVEL3_CACHE_SIZE))) / (1 << 20);
}

std::string ProcessorNote(int size) {
  const auto it = g_processorParts.find(size);
  if (it == g_processorParts.end()) return {};
  const ProcessorParts& p = it->second;
  const double processor = g_stageRows[{size, 0}].processor;
  const double colourMb = p.freshMb / 2, l3Mb = L3Mb();
  char cache[200] = {};
  if (l3Mb > 0 && colourMb >= l3Mb) {
    std::snprintf(cache, sizeof cache,
                  "; the %.0f MB colour array no longer fits the %.0f MB L3, so the first upload's conversion reads it "
                  "back from memory while it writes the texture's fresh pages",
                  colourMb, l3Mb);
  }
  char text[640];
  std::snprintf(text, sizeof text,
                "paint colours' fill %.1f ms, textures %.1f, first upload %.1f, %ld page faults; writing its %.0f MB "
                "of fresh pages alone takes %.1f ms here%s%s",
                p.fill, p.textures, p.upload, p.faults, p.freshMb, p.freshWrite,
                p.freshWrite >= 0.6 * processor ? ", so most of it is the kernel's page faults and zeroing" : "",
                cache);
  return text;
}

void BM_ContainerToModel(benchmark::State& state) {
  const int index = static_cast<int>(state.range(0));
  const int form = static_cast<int>(state.range(1));
  const Picture& p = PictureOf(index, form);
  LV_ImgBlockSearcher::Instance();
  LV_DrawTaskMgr mgr;
  StageRow sum;
  for (auto _ : state) {
    state.PauseTiming();
    auto bytes = p.stored;
    LV_DrawHandle handle;
    state.ResumeTiming();
    LV_DrawImgHandleTask::StageTimes stages;
    double readMs = 0, processorMs = 0;
    const auto begin = std::chrono::steady_clock::now();
    auto result = ProcessOnce(mgr, std::move(bytes), stages, readMs, &processorMs, &handle);
    // What the picture tool calls total: from the read container to the processor's first upload.
    const double total =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count() - readMs;
    state.PauseTiming();
    if (!result || static_cast<int>(result->rooms.size()) != p.rooms) state.SkipWithError("wrong room count");
    handle.Destroy();
    if (result) result->Dispose();
    sum.read += readMs;
    sum.decode += stages.decode;
    sum.lines += stages.lineFactors;
    sum.rooms += stages.findRooms;
    sum.ids += stages.roomIds;
    sum.groups += stages.groups;
    sum.textures += stages.textures;
    sum.processor += processorMs;
    sum.total += total;
    state.ResumeTiming();
  }
  const double n = static_cast<double>(state.iterations());
  StageRow avg{sum.read / n,   sum.decode / n,   sum.lines / n,     sum.rooms / n, sum.ids / n,
               sum.groups / n, sum.textures / n, sum.processor / n, sum.total / n};
  state.counters["read_ms"] = avg.read;
  state.counters["decode_ms"] = avg.decode;
  state.counters["lines_ms"] = avg.lines;
  state.counters["rooms_ms"] = avg.rooms;
  state.counters["ids_ms"] = avg.ids;
  state.counters["groups_ms"] = avg.groups;
  state.counters["textures_ms"] = avg.textures;
  state.counters["processor_ms"] = avg.processor;
  state.counters["total_ms"] = avg.total;
  state.counters["rooms"] = p.rooms;
  g_stageRows[{index, form}] = avg;
  g_inflate[{index, form}] = TimeInflate(p.image->imageBytes);
  if (form == 0) {
    LV_DrawImgHandleTask::StageTimes ignored;
    double readMs = 0;
    auto result = ProcessOnce(mgr, p.stored, ignored, readMs, nullptr, nullptr);
    if (result) {
      g_processorParts[index] = TimeProcessorParts(*result);
      result->Dispose();
    }
  }
  state.SetLabel(SizeName(index) + " " + LineArtFormName(kForms[form]));
}

void BM_RoomFinder(benchmark::State& state) {
  const int index = static_cast<int>(state.range(0));
  const Picture& p = PictureOf(index);
  const Size s = kSizes[index];
  auto& finder = *LV_ImgBlockSearcher::Instance();
  std::vector<std::uint8_t> flags;
  double ms = 0;
  for (auto _ : state) {
    state.PauseTiming();
    flags = p.lineFlags;
    std::vector<RoomPtr> rooms;
    state.ResumeTiming();
    const auto begin = std::chrono::steady_clock::now();
    finder.WaitForAllFinish();
    finder.ClearAll();
    finder.StartRun(p.image->metaData->roomDatas, flags, s.w, s.h);
    finder.WaitForAllFinish();
    finder.GetResult(rooms);
    finder.ClearAll();
    ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
    state.PauseTiming();
    if (static_cast<int>(rooms.size()) != p.rooms) state.SkipWithError("wrong room count");
    rooms.clear();
    state.ResumeTiming();
  }
  g_finderMs[SizeName(index)] = ms / static_cast<double>(state.iterations());
  state.SetLabel(SizeName(index));
}

// The same fills on the calling thread alone: the finder's cost without its two threads.
void BM_FloodFillOneThread(benchmark::State& state) {
  const int index = static_cast<int>(state.range(0));
  const Picture& p = PictureOf(index);
  const Size s = kSizes[index];
  std::vector<std::uint8_t> flags;
  std::vector<std::int32_t> grids;
  std::vector<std::uint32_t> stack;
  double ms = 0;
  for (auto _ : state) {
    state.PauseTiming();
    flags = p.lineFlags;
    state.ResumeTiming();
    const auto begin = std::chrono::steady_clock::now();
    const RoomFloodFill fill(flags.data(), s.w, s.h);
    for (const auto& seed : p.image->metaData->roomDatas) {
      benchmark::DoNotOptimize(fill.Fill(seed.px, seed.py, grids, stack, nullptr).count);
    }
    ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
  }
  g_fillOneThreadMs[SizeName(index)] = ms / static_cast<double>(state.iterations());
  state.SetLabel(SizeName(index));
}

void BM_OpenCVConnectedComponents(benchmark::State& state) {
  const int index = static_cast<int>(state.range(0));
  const Picture& p = PictureOf(index);
  const Size s = kSizes[index];
  cv::Mat mask(s.h, s.w, CV_8U);
  for (std::size_t i = 0; i < p.lineFlags.size(); ++i) mask.data[i] = p.lineFlags[i] ? 0 : 255;
  cv::Mat labels;
  double ms = 0;
  int count = 0;
  // range(1) == 1: OpenCV on one thread, for the cost per thread; otherwise its default threads.
  const int savedThreads = cv::getNumThreads();
  if (state.range(1) == 1) cv::setNumThreads(1);
  for (auto _ : state) {
    const auto begin = std::chrono::steady_clock::now();
    count = cv::connectedComponents(mask, labels, 4, CV_32S);
    benchmark::DoNotOptimize(labels.data);
    ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
  }
  const int usedThreads = cv::getNumThreads();
  cv::setNumThreads(savedThreads);
  if (count - 1 != p.rooms) state.SkipWithError("OpenCV found another room count");
  (state.range(1) == 1 ? g_opencvOneMs : g_opencvMs)[SizeName(index)] = ms / static_cast<double>(state.iterations());
  state.counters["threads"] = usedThreads;
  state.SetLabel(SizeName(index));
}

BENCHMARK(BM_ContainerToModel)->ArgsProduct({{0, 1, 2}, {0, 1, 2}})->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_RoomFinder)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_FloodFillOneThread)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_OpenCVConnectedComponents)->ArgsProduct({{0, 1, 2}, {0, 1}})->Unit(benchmark::kMillisecond)->MinTime(1.0);

long ResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  long size = 0, resident = 0;
  statm >> size >> resident;
  return resident * sysconf(_SC_PAGESIZE);
}

// Resident memory of one processed 2048 x 2048 picture: the growth of the process from before its first picture to
// holding the result (so the room finder's scratch space and the worker threads count too), after everything the
// processing let go of was given back; and the bytes the model accounts for itself. Runs before the benchmarks.
void PrintMemory() {
  const Picture& p = PictureOf(1);
  LV_DrawImgHandleTask::StageTimes stages;
  double readMs = 0;
  malloc_trim(0);
  const long before = ResidentBytes();
  LV_ImgBlockSearcher::Instance();
  LV_DrawTaskMgr mgr;
  auto result = ProcessOnce(mgr, p.stored, stages, readMs, nullptr, nullptr);
  malloc_trim(0);
  const long after = ResidentBytes();
  const double pixels = 2048.0 * 2048.0;
  std::size_t model = result->gridData->lineFactors.capacity() + result->gridData->roomIDs.capacity() * 2 +
                      result->lineLayer->grids.capacity() * 4 +
                      (result->lineTexture ? result->lineTexture->memoryBytes() : 0);
  for (const auto& room : result->rooms) model += room->grids.capacity() * 4 + sizeof(Room);
  const double perPixel = (after - before) / pixels;
  std::printf(
      "memory: processed 2048x2048 picture: resident growth %.2f B/px (%.1f MB), model %.2f B/px (%.1f MB); "
      "target < 12 B/px: %s\n",
      perPixel, (after - before) / 1e6, model / pixels, model / 1e6, perPixel < 12 ? "met" : "MISSED");
  result->Dispose();
}

// The room finder next to OpenCV, and for a missed ratio what the finder's own threads bought in this run.
void PrintFinderLines() {
  for (const auto& [size, finder] : g_finderMs) {
    const auto cv = g_opencvMs.find(size);
    if (cv == g_opencvMs.end()) continue;
    const double ratio = finder / cv->second;
    std::printf(
        "room finder %s (2 threads): %.2f ms; OpenCV connectedComponents %.2f ms (%d threads): ratio %.2f "
        "(target <= 1.5)",
        size.c_str(), finder, cv->second, cv::getNumThreads(), ratio);
    const auto one = g_opencvOneMs.find(size);
    if (one != g_opencvOneMs.end())
      std::printf("; on one thread %.2f ms: ratio %.2f", one->second, finder / one->second);
    std::printf("\n");
    if (ratio > 1.5) {
      const auto fill = g_fillOneThreadMs.find(size);
      std::printf("  MISSED by %.2f (%.2f ms over 1.5 x OpenCV)", ratio - 1.5, finder - 1.5 * cv->second);
      if (fill != g_fillOneThreadMs.end()) {
        std::printf(
            "; measured: the same fills on one thread take %.2f ms, so the two seed-ordered finder threads give "
            "%.2fx while OpenCV spreads its labelling over %d threads",
            fill->second, fill->second / finder, cv::getNumThreads());
      }
      std::printf("\n");
    }
    const auto fillOne = g_fillOneThreadMs.find(size);
    if (one != g_opencvOneMs.end() && fillOne != g_fillOneThreadMs.end() && fillOne->second >= one->second) {
      std::printf("  MISSED on one thread: the fills take %.2f ms, %.2f ms over OpenCV's %.2f ms\n", fillOne->second,
                  fillOne->second - one->second, one->second);
    }
  }
}

// What one stage's time is made of, as measured in this run; empty where the stage has no finer measure.
std::string StageNote(const std::string& stage, int size, int form) {
  char text[240] = {};
  if (stage == "decode") {
    const auto it = g_inflate.find({size, form});
    if (it == g_inflate.end()) return {};
    const StageRow& r = g_stageRows[{size, form}];
    std::snprintf(text, sizeof text,
                  "inflate %.1f ms of it (ISA-L; zlib alone takes %.1f), the alpha lane's unfilter %.1f",
                  it->second.isal, it->second.zlib, std::max(0.0, r.decode - it->second.isal));
  } else if (stage == "rooms") {
    const auto finder = g_finderMs.find(SizeName(size));
    const auto cv = g_opencvMs.find(SizeName(size));
    if (finder == g_finderMs.end() || cv == g_opencvMs.end()) return {};
    std::snprintf(text, sizeof text, "the finder is %.1fx OpenCV's labelling on %d threads",
                  finder->second / cv->second, cv::getNumThreads());
  } else if (stage == "processor") {
    return ProcessorNote(size);
  }
  return text;
}

// The stage table, then for every missed total how much it is over and where the time went.
void PrintStageTable() {
  double load[3] = {0, 0, 0};
  getloadavg(load, 3);
  std::printf(
      "\nstages in ms (total = what brimvale-pic process calls total: task and paint processor, not the read)"
      "; load average %.2f %.2f %.2f on %u cores\n",
      load[0], load[1], load[2], std::thread::hardware_concurrency());
  std::printf("%-10s %-10s %6s %7s %6s %6s %5s %6s %8s %9s %7s  %s\n", "size", "line art", "read", "decode", "lines",
              "rooms", "ids", "groups", "textures", "processor", "total", "target");
  std::vector<std::string> misses;
  for (const auto& [key, r] : g_stageRows) {
    const Size s = kSizes[key.first];
    const double target = ReadyToPaintTargetMs(s.w, s.h);
    const bool met = r.total < target;
    std::printf("%-10s %-10s %6.1f %7.1f %6.1f %6.1f %5.1f %6.1f %8.1f %9.1f %7.1f  < %.0f %s\n",
                SizeName(key.first).c_str(), LineArtFormName(kForms[key.second]), r.read, r.decode, r.lines, r.rooms,
                r.ids, r.groups, r.textures, r.processor, r.total, target, met ? "met" : "MISSED");
    if (met) continue;
    // The three largest stages, each with what it is made of.
    std::vector<std::pair<double, std::string>> stages = {
        {r.decode, "decode"}, {r.lines, "lines"},       {r.rooms, "rooms"},        {r.ids, "ids"},
        {r.groups, "groups"}, {r.textures, "textures"}, {r.processor, "processor"}};
    std::sort(stages.begin(), stages.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    char head[160];
    std::snprintf(head, sizeof head,
                  "%s %s: %.1f ms, %.1f ms over %.0f; largest: ", LineArtFormName(kForms[key.second]),
                  SizeName(key.first).c_str(), r.total, r.total - target, target);
    std::string line = head;
    for (int i = 0; i < 3; ++i) {
      char part[64];
      std::snprintf(part, sizeof part, "%s%s %.1f ms", i ? "; " : "", stages[i].second.c_str(), stages[i].first);
      line += part;
      const std::string note = StageNote(stages[i].second, key.first, key.second);
      if (!note.empty()) line += " (" + note + ")";
    }
    misses.push_back(line);
  }
  if (!misses.empty()) std::printf("missed:\n");
  for (const auto& line : misses) std::printf("  %s\n", line.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  engine::SetLogMinimum(engine::LogType::Warning);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  PrintMemory();
  benchmark::RunSpecifiedBenchmarks();
  PrintFinderLines();
  PrintStageTable();
  benchmark::Shutdown();
  return 0;
}
