// Show and hide of a window of about 200 objects with 10 canvases in the Popup layer, with three other windows of
// the same size already shown there: depth assignment (the layer's greatest order), the consecutive renumbering of
// its canvases and the background mask's search, through the real window manager. Reports the cost per show; the
// target is under 1 ms. "Restacked" alternates two windows so that every show changes the depth (and renumbers);
// "SameDepth" shows one window again at the depth it had (nothing renumbered).
#include <benchmark/benchmark.h>

#include <string>

#include "headless_engine.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_scaler.h"
#include "engine/canvas/event_system.h"
#include "engine/canvas/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/selectable.h"
#include "engine/core/scene_object.h"
#include "engine/io/templates.h"
#include "ui/LV_AWindow.h"
#include "ui/UIManager.h"
#include "ui/UIWindowClassRegistry.h"

namespace {

using engine::SceneObject;

template <int N>
class BenchWindow : public LV_AWindow {
 protected:
  void OnInitProperty(UIWindowProperty& p) override {
    p.windowType = UIWindowType::Popup;
    p.bgMaskMode = UIWindowBgMaskMode::Black;
  }
};

// 1 root + 9 canvas layers, each with 21 objects below it (rows of an image, a label-like image and a button).
SceneObject* BuildWindow(const std::string& name, engine::Transform* parent) {
  SceneObject* root = SceneObject::Create(name, parent);
  root->AddComponent<engine::RectTransform>()->set_size_delta({1080, 1920});
  root->AddComponent<engine::Canvas>()->override_sorting = true;
  root->AddComponent<engine::GraphicRaycaster>();
  engine::Transform* at = root->transform();
  for (int layer = 0; layer < 10; ++layer) {
    SceneObject* panel = layer == 0 ? root : SceneObject::Create("Layer" + std::to_string(layer), at);
    if (layer > 0) {
      panel->AddComponent<engine::RectTransform>();
      auto* canvas = panel->AddComponent<engine::Canvas>();
      canvas->override_sorting = true;
      canvas->sorting_order = layer % 3;
    }
    for (int row = 0; row < 7; ++row) {
      SceneObject* r = SceneObject::Create("Row" + std::to_string(row), panel->transform());
      r->AddComponent<engine::RectTransform>();
      r->AddComponent<engine::Image>();
      SceneObject* label = SceneObject::Create("Label", r->transform());
      label->AddComponent<engine::RectTransform>();
      label->AddComponent<engine::Image>();
      SceneObject* button = SceneObject::Create("Btn", r->transform());
      button->AddComponent<engine::RectTransform>();
      button->AddComponent<engine::Image>();
      button->AddComponent<engine::Button>();
    }
  }
  return root;
}

template <int N>
const UIWindowClass& Register() {
  const std::string name = "BenchWindow" + std::to_string(N);
  const std::string path = "UI/_Bench/" + name;
  engine::Templates::RegisterBuilder(path, [name](engine::Transform* parent) { return BuildWindow(name, parent); });
  return UIWindowClassRegistry::Register<BenchWindow<N>>(name, path);
}

UIManager* StartWithWindows() {
  bench_support::StartHeadlessEngine("brimvale-ui-window-bench");
  SceneObject* uiRoot = SceneObject::Create("UI Root");
  SceneObject* canvas = SceneObject::Create("Canvas", uiRoot->transform());
  canvas->AddComponent<engine::RectTransform>();
  canvas->AddComponent<engine::Canvas>();
  canvas->AddComponent<engine::CanvasScaler>();
  UIManager* mgr = UIManager::Instance();
  // Three windows of the same size already shown in the layer.
  mgr->ShowWindow(Register<1>().name, false);
  mgr->ShowWindow(Register<2>().name, false);
  mgr->ShowWindow(Register<3>().name, false);
  Register<4>();
  Register<5>();
  return mgr;
}

// One start for both benchmarks (a second start would reset the world under the first).
UIManager* Manager() {
  static UIManager* mgr = StartWithWindows();
  return mgr;
}

// Time per iteration = one show and one hide.
void BM_ShowHideSameDepth(benchmark::State& state) {
  UIManager* mgr = Manager();
  const std::string name = "BenchWindow4";
  mgr->ShowWindow(name, false);  // created once, outside the timing
  mgr->HideWindow(name, false);
  for (auto _ : state) {
    benchmark::DoNotOptimize(mgr->ShowWindow(name, false));
    mgr->HideWindow(name, false);
  }
}
BENCHMARK(BM_ShowHideSameDepth)->Unit(benchmark::kMicrosecond);

void BM_ShowHideRestacked(benchmark::State& state) {
  UIManager* mgr = Manager();
  const std::string a = "BenchWindow4", b = "BenchWindow5";
  mgr->ShowWindow(a, false);
  mgr->ShowWindow(b, false);
  bool aOnTop = false;
  for (auto _ : state) {
    // The window below is hidden and shown again above the other: a new depth each time.
    const std::string& below = aOnTop ? b : a;
    mgr->HideWindow(below, false);
    benchmark::DoNotOptimize(mgr->ShowWindow(below, false));
    aOnTop = !aOnTop;
  }
}
BENCHMARK(BM_ShowHideRestacked)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
