// UI effects on the real start road (the UI module registers the programs; the window manager gives the UI camera):
// - PreRenderClean: 200 rounded-corner cells, all clean; one pass of the UI camera's pre-render callback, which must
//   cost a dirty-flag check per effect (reported per effect).
// - PreRenderOneDirty: the same with one cell changed before each pass (one material write).
// - GalleryFrame: a gallery-like frame at 1080x1920 on 8 threads (and 1): a background, a title, 40 rounded
//   thumbnails with two-line labels in a grid; each iteration runs the pre-render pass, the canvas pass and the
//   draw. Target: at least 120 fps on 8 threads.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "headless_engine.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_scaler.h"
#include "engine/canvas/canvas_system.h"
#include "engine/canvas/image.h"
#include "engine/canvas/layout_group.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/sprite.h"
#include "engine/canvas/text.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/render/rasterizer.h"
#include "engine/render/render_target.h"
#include "engine/render/render_workers.h"
#include "engine/render/texture2d.h"
#include "ui/LV_CornerRadius.h"
#include "ui/UICamera.h"
#include "ui/UIManager.h"
#include "gallery_thumbnail.h"

namespace {

using namespace engine;

// These sizes go to CanvasSystem::update. The scaler in Start repeats them as literals in its
// reference resolution, so change both together to keep them equal.
constexpr int kWidth = 1080, kHeight = 1920;

// The object is parented when it is created. Callers add their components through the returned
// rect's sceneObject().
RectTransform* Ui(const std::string& name, Transform* parent) {
  return EnsureRectTransform(SceneObject::Create(name, parent));
}

// Plain pointers into the one scene that Start builds; the struct frees nothing.
struct World {
  UIManager* mgr = nullptr;
  UICamera* camera = nullptr;
  Transform* canvas = nullptr;
};

// The scene is built inside a function-local static, so the first benchmark to run pays for it and
// later calls get the same objects back. State left in the scene by one benchmark is therefore
// seen by the next.
World& Start() {
  static World w = [] {
    bench_support::StartHeadlessEngine("brimvale-ui-effects-bench");
    SceneObject* root = SceneObject::Create("UI Root");
    SceneObject* cam = SceneObject::Create("UICamera", root->transform());
    cam->AddComponent<Camera>()->clearFlags = CameraClearFlags::DepthOnly;
    cam->AddComponent<UICamera>();
    SceneObject* canvas = SceneObject::Create("Canvas", root->transform());
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    auto* scaler = canvas->AddComponent<CanvasScaler>();
    scaler->mode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->reference_resolution = {1080, 1920};
    World out;
    // Asked for only after the camera and canvas objects exist, because the camera and the canvas
    // root are read back from the manager, not taken from the locals above.
    out.mgr = UIManager::Instance();
    out.camera = out.mgr->uiCamera();
    out.canvas = out.mgr->Root()->transform();
    return out;
  }();
  return w;
}

// Returns the effects in creation order, so index 57 is the object "cell57". No position is set:
// the cells differ only in name. The Image is added before the effect on the same object.
std::vector<LV_CornerRadius*> Cells(Transform* parent, int n) {
  std::vector<LV_CornerRadius*> out;
  for (int i = 0; i < n; ++i) {
    RectTransform* rt = Ui("cell" + std::to_string(i), parent);
    rt->set_size_delta({100, 100});
    rt->sceneObject()->AddComponent<Image>();
    out.push_back(rt->sceneObject()->AddComponent<LV_CornerRadius>());
  }
  return out;
}

// 200 cells, made once and started.
std::vector<LV_CornerRadius*>& TwoHundred() {
  // Built by whichever benchmark calls first. Later calls return the same vector and leave the
  // holder's active state alone.
  static std::vector<LV_CornerRadius*> cells = [] {
    World& w = Start();
    RectTransform* holder = Ui("TwoHundred", w.canvas);
    auto out = Cells(holder->transform(), 200);
    // This step must come while the holder is still active, so that the new components are started
    // before they are switched off.
    Engine::StepFrame();
    holder->sceneObject()->SetActive(false);  // out of the gallery frame; the pre-render benchmarks switch them on
    return out;
  }();
  return cells;
}

void BM_PreRenderClean(benchmark::State& state) {
  World& w = Start();
  auto& cells = TwoHundred();
  // The parent of any cell is the shared holder, so this one call switches on all 200.
  cells.front()->transform()->parent()->sceneObject()->SetActive(true);
  // The callback is called directly, so no canvas pass or drawing is timed, and nothing in the
  // loop changes a cell.
  for (auto _ : state) w.camera->onPreRenderCallback(*w.camera);
  cells.front()->transform()->parent()->sceneObject()->SetActive(false);
  // The rate is effects per second, and kInvert turns it into seconds per effect. For example,
  // 1,000 passes in 1 ms give 200,000 / 0.001 = 2e8 per second, inverted 5e-9 s, which is 5 ns.
  state.counters["ns_per_effect"] = benchmark::Counter(static_cast<double>(state.iterations()) * 200,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PreRenderClean)->Unit(benchmark::kNanosecond);

void BM_PreRenderOneDirty(benchmark::State& state) {
  World& w = Start();
  auto& cells = TwoHundred();
  cells.front()->transform()->parent()->sceneObject()->SetActive(true);
  float r = 0.1f;
  for (auto _ : state) {
    // The radius climbs by 0.01 until it has passed 0.5, then drops back to 0.1. Two passes in a
    // row therefore never set the same value, which could leave the cell clean.
    r = r > 0.5f ? 0.1f : r + 0.01f;
    // The change comes before the callback, so the same pass finds it. The other 199 cells stay
    // untouched.
    cells[57]->set_cornerRadius(r);
    w.camera->onPreRenderCallback(*w.camera);
  }
  cells.front()->transform()->parent()->sceneObject()->SetActive(false);
}
BENCHMARK(BM_PreRenderOneDirty)->Unit(benchmark::kNanosecond);

// A null root means not built yet; BM_GalleryFrame tests it so that build runs once.
struct Gallery {
  SceneObject* root = nullptr;
  void build(Transform* canvas) {
    root = SceneObject::Create("Gallery", canvas);
    RectTransform* rt = EnsureRectTransform(root);
    rt->set_anchors({0, 0}, {1, 1});
    rt->set_size_delta({0, 0});
    auto* bg = Ui("bg", root->transform())->sceneObject()->AddComponent<Image>();
    bg->rect_transform()->set_anchors({0, 0}, {1, 1});
    bg->rect_transform()->set_size_delta({0, 0});
    bg->set_color(Color(1.f, 0.97f, 0.94f, 1.f));
    auto* title = Ui("title", root->transform())->sceneObject()->AddComponent<Text>();
    title->rect_transform()->set_anchors({0, 1}, {1, 1});
    title->rect_transform()->set_pivot({0.5f, 1.f});
    // Stretched across the canvas, the title is 1080 - 80 = 1000 wide and covers 20 to 180 below
    // the top edge. The content starts at 200, and its height of 1720 takes it to the bottom at
    // 1920.
    title->rect_transform()->set_size_delta({-80, 160});
    title->rect_transform()->set_anchored_position({0, -20});
    title->set_font_size(64);
    title->set_text("<b>Gallery</b>  Daily  Story");
    RectTransform* content = Ui("content", root->transform());
    content->set_anchors({0, 1}, {1, 1});
    content->set_pivot({0.5f, 1.f});
    content->set_size_delta({0, 1720});
    content->set_anchored_position({0, -200});
    auto* grid = content->sceneObject()->AddComponent<GridLayoutGroup>();
    // Of the 1080 width, 40 is padding, and four cells take 4 * 245 + 3 * 16 = 1028 of the 1040
    // left. The 40 cells then make ten rows of 10 * 162 + 9 * 10 = 1710, which with 10 of top
    // padding just reaches the content height of 1720.
    grid->cell_size = {245, 162};
    grid->spacing = {16, 10};
    grid->padding = {20, 20, 10, 10};
    for (int i = 0; i < 40; ++i) {
      RectTransform* cell = Ui("cell" + std::to_string(i), content->transform());
      auto* pic = Ui("pic", cell->transform())->sceneObject()->AddComponent<Image>();
      pic->rect_transform()->set_anchors({0, 0}, {1, 1});
      // Picture and label share the cell's height of 162 without overlap. The picture is 162 - 62
      // = 100 high and is raised 25 from the middle, so it covers 56 to 156 from the bottom; the
      // label covers 4 to 56.
      pic->rect_transform()->set_size_delta({-12, -62});
      pic->rect_transform()->set_anchored_position({0, 25});
      pic->set_sprite(Sprite::Create(bench_support::GalleryThumbnail(i), {0, 0, 256, 256}));
      auto* corner = pic->sceneObject()->AddComponent<LV_CornerRadius>();
      corner->set_cornerRadius(0.2f);
      // The same size as the sprite's rectangle above; change the two together.
      corner->AdaptTextureSize(256, 256);
      auto* label = Ui("label", cell->transform())->sceneObject()->AddComponent<Text>();
      label->rect_transform()->set_anchors({0, 0}, {1, 0});
      label->rect_transform()->set_pivot({0.5f, 0.f});
      label->rect_transform()->set_size_delta({-12, 52});
      label->rect_transform()->set_anchored_position({0, 4});
      label->set_font_size(20);
      label->set_color(Color(0.2f, 0.2f, 0.25f, 1.f));
      // Cell 0 reads "Picture 1" and "120 likes", cell 39 "Picture 40" and "393 likes". The colour
      // tag covers the second line only.
      label->set_text("Picture " + std::to_string(i + 1) + "\n<color=#C04050>" + std::to_string(120 + i * 7) +
                      " likes</color>");
    }
  }
};

void BM_GalleryFrame(benchmark::State& state) {
  World& w = Start();
  // Called only so that the hidden cells exist: a run filtered to this benchmark then has the same
  // scene as a full one.
  TwoHundred();
  RenderWorkers::SetThreadCount(static_cast<int>(state.range(0)));
  // The library may enter this function several times for each thread count, so the gallery is
  // kept and built once. It is never switched off, which is one reason to keep the pre-render
  // benchmarks registered ahead of this one.
  static Gallery gallery;
  if (!gallery.root) {
    gallery.build(w.canvas);
    Engine::StepFrame();  // the effects start and write their materials
  }
  RenderTarget& target = ScreenTarget::Get();
  auto frame = [&] {
    // The effects write their materials before the canvas is drawn with them, and the canvas is
    // updated before it is rendered. Flush closes the frame inside the timed part.
    w.camera->onPreRenderCallback(*w.camera);
    Rasterizer::Clear(target, true, true, Color(0, 0, 0, 1));
    CanvasSystem::update(kWidth, kHeight);
    CanvasSystem::render(target);
    Rasterizer::Flush();
  };
  // One untimed frame first, so that work done only on the first draw stays out of the figures.
  frame();
  for (auto _ : state) frame();
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["graphics"] = CanvasSystem::drawn_count();
}
// Drawing is spread over worker threads, so wall time is measured; the main thread's CPU time
// would leave out their share and raise the fps counter.
BENCHMARK(BM_GalleryFrame)->Arg(8)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
