// A gallery-like UI frame at 1080x1920: a background, a title bar, and 40 picture cells (a bilinear-sampled thumbnail,
// a sliced frame and a two-line label each) in a scrolling grid under a rect mask; every iteration re-runs the
// canvas pass (placement, layout, draw lists) and redraws the whole frame on the rasteriser's 8 threads.
// Reports frames per second; the target is at least 120. Set BRIMVALE_BENCH_PNG=file.png to write one frame.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_scaler.h"
#include "engine/canvas/canvas_system.h"
#include "engine/canvas/image.h"
#include "engine/canvas/layout_group.h"
#include "engine/canvas/rect_mask.h"
#include "engine/canvas/sprite.h"
#include "engine/canvas/text.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/engine_modules.h"
#include "engine/render/rasterizer.h"
#include "engine/render/render_stage.h"
#include "engine/render/render_target.h"
#include "engine/render/render_workers.h"
#include "gallery_thumbnail.h"

namespace {

using namespace engine;

// Both benchmarks work on one gallery tree, built on the first call of BM_GalleryFrame and kept in
// a static for the rest of the process. That function also starts the engine, sets the
// rasteriser's thread count and screen size, and draws one untimed frame before its loop.
// BM_GalleryCanvasPass has no set-up beyond the screen size: it times the canvas pass over the
// tree already standing, so it relies on BM_GalleryFrame having run before it in the same process.
constexpr int kWidth = 1080, kHeight = 1920, kCells = 40;

// The parent must not be null, since its transform is read at once. Callers go back through
// sceneObject() to add the component that draws or lays out.
RectTransform* Ui(const std::string& name, SceneObject* parent) {
  SceneObject* o = SceneObject::Create(name, parent->transform());
  return EnsureRectTransform(o);
}

struct Gallery {
  // Doubles as the "already built" mark: BM_GalleryFrame calls build() only while this is null.
  SceneObject* root = nullptr;

  void build() {
    root = SceneObject::Create("Canvas");
    EnsureRectTransform(root);
    root->AddComponent<Canvas>();
    root->AddComponent<CanvasScaler>();
    auto* bg = Ui("bg", root)->sceneObject()->AddComponent<Image>();
    bg->rect_transform()->set_anchors({0, 0}, {1, 1});
    bg->rect_transform()->set_size_delta({0, 0});
    bg->set_color(Color(0.96f, 0.95f, 0.92f, 1.f));

    auto* title = Ui("title", root)->sceneObject()->AddComponent<Text>();
    title->rect_transform()->set_anchors({0, 1}, {1, 1});
    title->rect_transform()->set_pivot({0.5f, 1.f});
    title->rect_transform()->set_size_delta({-80, 160});
    title->rect_transform()->set_anchored_position({0, -20});
    title->set_font_size(64);
    title->set_alignment(TextAnchor::MiddleLeft);
    title->set_color(Color(0.15f, 0.15f, 0.2f, 1.f));
    title->set_text("<b>Gallery</b>  Daily  Story");

    RectTransform* view = Ui("view", root);
    // The view is 1920 - 200 = 1720 units high and, moved down by 100 about its centre, starts 200
    // below the top edge. The title covers 20 to 180 there, so the two do not overlap.
    view->set_anchors({0, 0}, {1, 1});
    view->set_size_delta({0, -200});
    view->set_anchored_position({0, -100});
    view->sceneObject()->AddComponent<RectMask2D>();
    RectTransform* content = Ui("content", view->sceneObject());
    content->set_anchors({0, 1}, {1, 1});
    content->set_pivot({0.5f, 1.f});
    content->set_size_delta({0, 1720});
    auto* grid = content->sceneObject()->AddComponent<GridLayoutGroup>();
    // At 1080 units wide, four columns need 4 * 245 + 3 * 16 + 40 = 1068 and a fifth would not
    // fit, so 40 cells make ten rows. With the top padding they end at 10 + 10 * 162 + 9 * 10 =
    // 1720, the height of the content, so every cell is drawn within the mask.
    grid->cell_size = {245, 162};
    grid->spacing = {16, 10};
    grid->padding = {20, 20, 10, 10};

    auto frame_tex = Texture2D::Create(32, 32, TextureFormat::RGBA32, false, "frame");
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) {
        // The outer 6 pixels on each side are opaque and the middle is slightly see-through, so
        // the frame has to be blended.
        const bool edge = x < 6 || y < 6 || x >= 26 || y >= 26;
        frame_tex->SetPixel32(x, y, edge ? Color32{255, 255, 255, 255} : Color32{255, 255, 255, 230});
      }
    frame_tex->Apply(false);
    // The 8-pixel slice borders contain the whole 6-pixel edge, which therefore keeps its
    // thickness when the middle is stretched to the cell's size. All cells share this sprite.
    auto frame_sprite = Sprite::Create(frame_tex, {0, 0, 32, 32}, {0.5f, 0.5f}, 100.f, {8, 8, 8, 8});
    for (int i = 0; i < kCells; ++i) {
      RectTransform* cell = Ui("cell" + std::to_string(i), content->sceneObject());
      auto* frame = cell->sceneObject()->AddComponent<Image>();
      frame->set_sprite(frame_sprite);
      frame->set_type(Image::Type::Sliced);
      auto* pic = Ui("pic", cell->sceneObject())->sceneObject()->AddComponent<Image>();
      pic->rect_transform()->set_anchors({0, 0}, {1, 1});
      // In a 245 x 162 cell this gives 233 x 100, and the 25-unit lift puts it from 56 to 156
      // above the cell's bottom. The label covers 4 to 56, so changing either height means
      // changing the other.
      pic->rect_transform()->set_size_delta({-12, -62});
      pic->rect_transform()->set_anchored_position({0, 25});
      auto thumb = bench_support::GalleryThumbnail(i);
      pic->set_sprite(Sprite::Create(thumb, {0, 0, 256, 256}));
      auto* label = Ui("label", cell->sceneObject())->sceneObject()->AddComponent<Text>();
      label->rect_transform()->set_anchors({0, 0}, {1, 0});
      label->rect_transform()->set_pivot({0.5f, 0.f});
      label->rect_transform()->set_size_delta({-12, 52});
      label->rect_transform()->set_anchored_position({0, 4});
      label->set_font_size(20);
      label->set_color(Color(0.2f, 0.2f, 0.25f, 1.f));
      // The first cell reads "Picture 1" over "120 likes", the last "Picture 40" over "393 likes";
      // differing texts keep the labels from all being the same.
      label->set_text("Picture " + std::to_string(i + 1) + "\n<color=#C04050>" + std::to_string(120 + i * 7) +
                      " likes</color>");
    }
  }
};

void BM_GalleryFrame(benchmark::State& state) {
  // The benchmark library may call this function several times for each argument while it settles
  // the iteration count, so engine start-up is guarded to happen once.
  static bool started = false;
  if (!started) {
    started = true;
    const std::string dir = (std::filesystem::temp_directory_path() / "brimvale_canvas_bench").string();
    std::filesystem::create_directories(dir);
    RegisterEngineModules();
    EngineOptions o;
    o.data_dir = dir;
    o.headless = true;
    Engine::Init(o);
  }
  // Outside the guard because the count comes from the argument and changes between runs in one
  // process.
  RenderWorkers::SetThreadCount(static_cast<int>(state.range(0)));
  ScreenTarget::SetSize(kWidth, kHeight);
  static Gallery gallery;
  if (!gallery.root) gallery.build();
  RenderTarget& target = ScreenTarget::Get();
  auto frame = [&] {
    Rasterizer::Clear(target, true, true, Color(0, 0, 0, 1));
    CanvasSystem::update(kWidth, kHeight);
    CanvasSystem::render(target);
    // Part of the timed lambda, so drawing the rasteriser still has pending counts towards this
    // frame.
    Rasterizer::Flush();
  };
  frame();  // glyphs and meshes built once
  if (const char* png = std::getenv("BRIMVALE_BENCH_PNG")) Screenshot::Capture(png);
  for (auto _ : state) frame();
  // A rate counter divides by elapsed time, which is wall time here; 120 frames a second means
  // about 8.3 ms for each.
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["graphics"] = CanvasSystem::drawn_count();
}

// The canvas pass alone (placement, layout, draw lists, mesh checks): the main thread's share of a frame.
void BM_GalleryCanvasPass(benchmark::State& state) {
  ScreenTarget::SetSize(kWidth, kHeight);
  // Nothing in the tree changes between iterations and nothing is rendered, so this is the cost of
  // a pass over a settled gallery.
  for (auto _ : state) CanvasSystem::update(kWidth, kHeight);
}

}  // namespace

// Wall time is used because the main thread's CPU time would leave out the work done on other
// threads. The one-thread run shows what the eight threads gain.
BENCHMARK(BM_GalleryFrame)->Arg(8)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GalleryCanvasPass)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
