// Composites a 1080x1920 frame of 50 overlapping, scaled, alpha-blended textured quads with the engine's rasteriser
// (Engine/Sprite through GL quads, bilinear) and, in the same run, the same composite with pixman (bilinear scaled
// OVER, single-threaded, its fastest path for this), then prints engine/pixman time ratios.
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "engine/render/builtin_programs.h"
#include "engine/render/gl.h"
#include "engine/render/material.h"
#include "engine/render/rasterizer.h"
#include "engine/render/render_target.h"
#include "engine/render/render_workers.h"
#include "engine/render/texture2d.h"

namespace {

constexpr int kWidth = 1080, kHeight = 1920, kQuads = 50, kTexSide = 256;

struct QuadSpec {
  int x, y, w, h;  // pixels, bottom-left origin
};

// Two layouts, quads spread over the frame: "large" sides 300..700 px (12.6 M blended pixels, about six screens of
// overdraw) and "cards" sides 150..450 px (4.6 M, about two screens).
struct Sizes {
  // Both ends are inclusive, and `hi` must not exceed the frame's 1080-pixel width, or `Layout`
  // would ask for an offset from an empty range.
  int lo, hi;
};
constexpr Sizes kLayouts[2] = {{300, 700}, {150, 450}};

// The seed restarts at 5 on each call, so both scenes and `BlendedPixels` get identical quads for
// the same layout without sharing a list.
std::vector<QuadSpec> Layout(int layout) {
  const Sizes sz = kLayouts[layout];
  std::vector<QuadSpec> quads;
  std::uint32_t seed = 5;
  auto rnd = [&](int n) {
    // Unsigned arithmetic lets the multiplication wrap safely; the shift drops the low bits, the
    // least random ones of such a generator. The result lies in 0..n-1, so `n` must be positive.
    return static_cast<int>(((seed = seed * 1664525u + 1013904223u) >> 8) % static_cast<unsigned>(n));
  };
  for (int i = 0; i < kQuads; ++i) {
    const int w = sz.lo + rnd(sz.hi - sz.lo + 1), h = sz.lo + rnd(sz.hi - sz.lo + 1);
    // Braces evaluate left to right, so x is drawn before y on every compiler. Offsets keep each
    // quad wholly inside the frame: a width of 700 allows x from 0 to 380.
    quads.push_back({rnd(kWidth - w + 1), rnd(kHeight - h + 1), w, h});
  }
  return quads;
}

// A straight-alpha RGBA picture: colour bands and an alpha ramp, so every blend does real work.
std::vector<engine::Color32> Picture() {
  std::vector<engine::Color32> px(static_cast<std::size_t>(kTexSide) * kTexSide);
  // Alpha runs from 64 at (0, 0) to 64 + 510 / 3 = 234 at the opposite corner, so no texel is
  // fully clear or fully opaque and none can be skipped or simply copied.
  for (int y = 0; y < kTexSide; ++y)
    for (int x = 0; x < kTexSide; ++x)
      px[static_cast<std::size_t>(y) * kTexSide + x] = {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y),
                                                        static_cast<std::uint8_t>(255 - x),
                                                        static_cast<std::uint8_t>(64 + (x + y) / 3)};
  return px;
}

// Overlaps count once per quad, and no clipping is needed because `Layout` keeps quads inside the
// frame.
long BlendedPixels(int layout) {
  long n = 0;
  for (const QuadSpec& q : Layout(layout)) n += static_cast<long>(q.w) * q.h;
  return n;
}

struct EngineScene {
  engine::RenderTargetPtr target;
  engine::MaterialPtr material;
  std::vector<QuadSpec> quads;

  explicit EngineScene(int layout) : quads(Layout(layout)) {
    // The built-in programs are registered before the material asks for one by name.
    engine::RegisterBuiltinShaderPrograms();
    auto tex = engine::Texture2D::Create(kTexSide, kTexSide, engine::TextureFormat::RGBA32, false, "bench");
    tex->SetPixels32(Picture());
    tex->Apply();
    material = engine::Material::Create("Engine/Sprite");
    material->SetMainTexture(tex);
    target = engine::RenderTarget::Create(kWidth, kHeight, 0, engine::TextureFormat::ARGB32, "frame");
  }

  void Frame() {
    using engine::GL;
    // Each frame selects its target and clears it, so blending starts from the same background
    // every time and iterations do equal work.
    engine::RenderTarget::setActive(target);
    GL::Clear(false, true, engine::Color{0.2f, 0.3f, 0.4f, 1});
    GL::PushMatrix();
    GL::LoadOrtho();
    material->SetPass(0);
    GL::Begin(GL::Quads);
    for (const QuadSpec& q : quads) {
      // `LoadOrtho` makes the frame a unit square, so pixels are divided by its size: x 270 with
      // width 540 spans 0.25 to 0.75.
      const float x0 = static_cast<float>(q.x) / kWidth, x1 = static_cast<float>(q.x + q.w) / kWidth;
      const float y0 = static_cast<float>(q.y) / kHeight, y1 = static_cast<float>(q.y + q.h) / kHeight;
      // The texture coordinate comes first because it applies to the vertex that follows; corners
      // go round from bottom left.
      GL::TexCoord2(0, 0), GL::Vertex3(x0, y0, 0);
      GL::TexCoord2(0, 1), GL::Vertex3(x0, y1, 0);
      GL::TexCoord2(1, 1), GL::Vertex3(x1, y1, 0);
      GL::TexCoord2(1, 0), GL::Vertex3(x1, y0, 0);
    }
    GL::End();
    GL::PopMatrix();
    // Flushing inside the frame charges any drawing still queued to this iteration rather than the
    // next.
    engine::Rasterizer::Flush();
  }
};

// The pixman images use the two vectors' memory directly, so these must not be resized while the
// images exist. The destructor body releases the images before the vectors are freed.
struct PixmanScene {
  std::vector<std::uint32_t> dst_bits = std::vector<std::uint32_t>(static_cast<std::size_t>(kWidth) * kHeight);
  std::vector<std::uint32_t> src_bits = std::vector<std::uint32_t>(static_cast<std::size_t>(kTexSide) * kTexSide);
  pixman_image_t* dst = nullptr;
  pixman_image_t* src = nullptr;
  pixman_image_t* background = nullptr;
  std::vector<QuadSpec> quads;

  explicit PixmanScene(int layout) : quads(Layout(layout)) {
    const std::vector<engine::Color32> px = Picture();
    for (std::size_t i = 0; i < px.size(); ++i) {  // premultiplied, as pixman composites
      const engine::Color32 c = px[i];
      // Adding 127 rounds to nearest: 150 at alpha 100 gives 15127 / 255 = 59, where plain
      // division gives 58. The result never exceeds 255, so channels cannot spill into each other.
      auto pm = [&](std::uint8_t v) { return static_cast<std::uint32_t>((v * c.a + 127) / 255); };
      src_bits[i] = static_cast<std::uint32_t>(c.a) << 24 | pm(c.r) << 16 | pm(c.g) << 8 | pm(c.b);
    }
    // The last argument is the row stride in bytes, hence four per pixel.
    src = pixman_image_create_bits(PIXMAN_a8r8g8b8, kTexSide, kTexSide, src_bits.data(), kTexSide * 4);
    pixman_image_set_filter(src, PIXMAN_FILTER_BILINEAR, nullptr, 0);
    dst = pixman_image_create_bits(PIXMAN_a8r8g8b8, kWidth, kHeight, dst_bits.data(), kWidth * 4);
    // Sixteen-bit channels matching the engine's clear colour: 0x3333 / 0xffff is 0.2.
    const pixman_color_t bg{0x3333, 0x4c4c, 0x6666, 0xffff};
    background = pixman_image_create_solid_fill(&bg);
  }
  ~PixmanScene() {
    pixman_image_unref(background);
    pixman_image_unref(src);
    pixman_image_unref(dst);
  }

  void Frame() {
    // SRC overwrites the whole frame, wiping the previous iteration's result.
    pixman_image_composite32(PIXMAN_OP_SRC, background, nullptr, dst, 0, 0, 0, 0, 0, 0, kWidth, kHeight);
    for (const QuadSpec& q : quads) {
      pixman_transform_t t;
      // The transform maps destination to source, so the scale is inverted: a quad 512 wide steps
      // 256 / 512 = 0.5 texel per pixel.
      pixman_transform_init_scale(&t, pixman_double_to_fixed(static_cast<double>(kTexSide) / q.w),
                                  pixman_double_to_fixed(static_cast<double>(kTexSide) / q.h));
      pixman_image_set_transform(src, &t);
      // pixman's rows run top-down; the engine's bottom-up: the same rectangles either way.
      pixman_image_composite32(PIXMAN_OP_OVER, src, nullptr, dst, 0, 0, 0, 0, q.x, kHeight - q.y - q.h, q.w, q.h);
    }
  }
};

void BM_EngineFrame(benchmark::State& state) {
  engine::RenderWorkers::SetThreadCount(static_cast<int>(state.range(0)));
  EngineScene scene(static_cast<int>(state.range(1)));
  // An untimed first frame keeps one-off costs out of the measurement.
  scene.Frame();
  for (auto _ : state) {
    scene.Frame();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kQuads);
  state.counters["blended_px"] = static_cast<double>(BlendedPixels(static_cast<int>(state.range(1))));
}
// Real time is used because work on render threads would not show in the main thread's CPU time.
// It also adds the "/real_time" suffix that `PrintRatios` looks up.
BENCHMARK(BM_EngineFrame)
    ->ArgsProduct({{1, 8}, {0, 1}})
    ->ArgNames({"threads", "layout"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_PixmanFrame(benchmark::State& state) {
  PixmanScene scene(static_cast<int>(state.range(0)));
  scene.Frame();
  for (auto _ : state) {
    scene.Frame();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kQuads);
}
BENCHMARK(BM_PixmanFrame)->Arg(0)->Arg(1)->ArgName("layout")->Unit(benchmark::kMillisecond)->UseRealTime();

// Keeps the real time per iteration of every run, to print the ratios at the end.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    // Aggregates such as means are skipped. Repeated runs share a name, so the last one wins.
    // Times come in each benchmark's own unit, so both must stay in milliseconds for the printed
    // "ms" to hold.
    for (const Run& r : runs)
      if (r.run_type == Run::RT_Iteration) times_[r.benchmark_name()] = r.GetAdjustedRealTime();
  }
  // Engine runs are named BM_EngineFrame/threads:T/layout:L/real_time, pixman's BM_PixmanFrame/layout:L/real_time.
  void PrintRatios() const {
    for (const auto& [name, t] : times_) {
      if (name.rfind("BM_EngineFrame", 0) != 0) continue;
      const std::size_t at = name.find("layout:");
      if (at == std::string::npos) continue;
      // From "BM_EngineFrame/threads:8/layout:1/real_time" this cuts "layout:1", so engine runs at
      // either thread count meet the same single-threaded pixman run.
      const std::string layout = name.substr(at, name.find('/', at) - at);
      auto pixman = times_.find("BM_PixmanFrame/" + layout + "/real_time");
      // A command-line filter may have left the pixman run out; then no ratio is printed.
      if (pixman == times_.end()) continue;
      // Below 1 the engine is faster; 30 ms against 20 ms prints 1.50.
      std::printf("%s: %.3f ms, pixman %.3f ms, ratio engine/pixman = %.2f\n", name.c_str(), t, pixman->second,
                  t / pixman->second);
    }
  }

 private:
  std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // Ratios need both benchmarks' times, so they are printed only after all runs finish.
  reporter.PrintRatios();
  benchmark::Shutdown();
  return 0;
}
