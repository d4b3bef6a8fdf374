// The paint screen's three figures. Run: build/paint_screen_bench.
// - A paint-screen frame at 1080x1920 on 8 render threads: a 2048 x 2048 picture of 60 colours zoomed x3 with its
//   number labels, the 60-swatch strip, the buttons and texts. BM_ScreenFrame is the whole frame; the parts come
//   apart by difference: picture = BM_ScreenFrame_PictureOnly, labels = _WithoutScreen - _PictureOnly, canvas =
//   BM_ScreenFrame - _WithoutScreen. Aim: under 8 ms on a quiet machine (16 ms must hold).
// - Tap to visible pixels: the release on a room to the end of the next frame, whose late pass uploads the painted
//   rows (the frame that presents the fill).
// - The strip: InitData for 150 colours (swatches made from the template), and Layout, which runs on every step of a
//   select tween, with the heap allocations it made (0 expected).
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <thread>
#include <vector>

#include "app/AppRoot.h"
#include "content/catalogue/DataManager.h"
#include "engine/canvas/canvas.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/render/render_stage.h"
#include "engine/render/render_workers.h"
#include "paint/authoring/PictureBuilder.h"
#include "paint/authoring/SyntheticPicture.h"
#include "paint/labels/LV_DrawNumberMgr.h"
#include "paint/session/LV_DrawDragMgr.h"
#include "paint/session/LV_DrawMgr.h"
#include "paint/view/LV_DrawViewBuilder.h"
#include "paint_ui/strip/BlockPanel.h"
#include "paint_ui/windows/Panel_PaintView_Third.h"
#include "ui/LV_WindowParam.h"
#include "framework/hubs/HubEvent.h"
#include "framework/hubs/UIAction.h"
#include "ui/UIManager.h"

namespace {

std::atomic<long> g_allocations{0};

}  // namespace

// Counting replacements of the global allocation functions (malloc underneath, so the pairs match; the compiler
// cannot tell once they are inlined).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

void Pump() {
  engine::Engine::StepFrame();
  std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

struct Screen {
  LV_DrawMgr* mgr = nullptr;
  Panel_PaintView_Third* window = nullptr;
  std::vector<RoomPtr> rooms;
  std::size_t next = 0;
};

Screen& TheScreen() {
  static Screen s;
  if (s.window) return s;
  const std::string dir = (std::filesystem::temp_directory_path() / "brimvale_paint_screen_bench").string();
  std::filesystem::remove_all(dir);
  AppRootOptions o;
  o.dataDir = dir;
  o.headless = true;
  o.fixedDelta = 1.0 / 60.0;
  o.loopbackNetworkOnly = true;
  o.withAdStartup = false;
  o.withSound = false;
  o.withPaintWorkers = true;
  o.screenWidth = 1080;
  o.screenHeight = 1920;
  static AppRoot* root = new AppRoot;  // never stopped: the benchmarks run to the process's end
  if (!root->Start(o)) std::abort();
  while (!DataManager::InstanceNotAutoCreate() || !DataManager::InstanceNotAutoCreate()->isDone()) Pump();
  // 12 x 10 cells of a 60-colour palette over 2048 x 2048 pixels.
  const auto pic = SyntheticPicture::Cells(2048, 2048, 12, 10, 7, 60);
  auto built = PictureBuilder::Build(pic.pixels, 2048, 2048, PictureBuilder::Options{});
  auto data = std::make_shared<LV_ImageData>(std::move(built.data));
  s.mgr = LV_DrawMgr::InstanceNotAutoCreate() ? LV_DrawMgr::InstanceNotAutoCreate() : LV_DrawViewBuilder::Build();
  s.mgr->Show();
  s.mgr->SetConfig(data, "bench_screen");
  bool done = false;
  s.mgr->StartPaint([&](bool) { done = true; });
  while (!done) Pump();
  auto bag = std::make_shared<LV_WindowParam>();
  bag->Set(LV_WindowParam::KeyRuntimeData, s.mgr->GetCurrentRuntimeData());
  bag->Set(LV_WindowParam::KeyPicName, std::string("bench_screen"));
  s.window =
      dynamic_cast<Panel_PaintView_Third*>(UIManager::Instance()->ShowWindow("Panel_PaintView_Third", false, bag));
  if (!s.window) std::abort();
  UIManager::Instance()->HideWindow("GameMainWindow", false);  // as the flow hides it: taps reach the picture
  for (int i = 0; i < 60; ++i) Pump();
  s.mgr->dragCtrl()->WheelZoom({540, 1000}, 8);  // about x3
  for (const auto& g : s.mgr->GetCurrentPaintTextureData()->roomGroups)
    for (const auto& r : g->rooms) s.rooms.push_back(r);
  engine::RenderWorkers::SetThreadCount(8);
  engine::RenderStage::SetEnabled(true);
  for (int i = 0; i < 10; ++i) Pump();
  return s;
}

void SetScreenCanvas(Screen& s, bool on) {
  if (auto* canvas = s.window->sceneObject()->GetComponent<engine::Canvas>()) canvas->SetEnabled(on);
}

void Frames(benchmark::State& state, bool screen, bool labels) {
  Screen& s = TheScreen();
  SetScreenCanvas(s, screen);
  if (LV_DrawNumberMgr* numbers = LV_DrawNumberMgr::InstanceNotAutoCreate()) {
    if (labels) numbers->Show();
    else numbers->Hide();
  }
  engine::Engine::StepFrame();
  for (auto _ : state) engine::Engine::StepFrame();
  SetScreenCanvas(s, true);
  if (LV_DrawNumberMgr* numbers = LV_DrawNumberMgr::InstanceNotAutoCreate()) numbers->Show();
}

void BM_ScreenFrame(benchmark::State& state) { Frames(state, true, true); }
BENCHMARK(BM_ScreenFrame)->Unit(benchmark::kMillisecond)->MinTime(1.0);
void BM_ScreenFrame_WithoutScreen(benchmark::State& state) { Frames(state, false, true); }
BENCHMARK(BM_ScreenFrame_WithoutScreen)->Unit(benchmark::kMillisecond)->MinTime(1.0);
void BM_ScreenFrame_PictureOnly(benchmark::State& state) { Frames(state, false, false); }
BENCHMARK(BM_ScreenFrame_PictureOnly)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void Queue(engine::InputEvent::Type type, engine::Vector2 at) {
  engine::InputEvent e;
  e.type = type;
  e.pointer = 0;
  e.position = at;
  engine::Input::instance().queue(e);
}

void BM_TapToVisiblePixels(benchmark::State& state) {
  Screen& s = TheScreen();
  s.mgr->dragCtrl()->DoReset();  // the whole picture: every room can be tapped
  engine::Engine::StepFrame();
  const int w = s.mgr->GetCurrentPaintTextureData()->width;
  for (auto _ : state) {
    state.PauseTiming();
    if (s.next == s.rooms.size()) {
      s.mgr->ResetPaint();
      s.next = 0;
      state.SkipWithError("every room painted");
      break;
    }
    const RoomPtr room = s.rooms[s.next++];
    RaiseEvent(UIAction::onClickColorBlock, [&](ClickColorBlockArgs& a) { a.groupId = room->groupID; });
    engine::Engine::StepFrame();
    const engine::Vector2 at = s.mgr->GridPosToScreenPos(room->centerGrid % w, room->centerGrid / w);
    Queue(engine::InputEvent::Type::Down, {at.x + 0.5f, at.y + 0.5f});
    engine::Engine::StepFrame();
    Queue(engine::InputEvent::Type::Up, {at.x + 0.5f, at.y + 0.5f});
    state.ResumeTiming();
    engine::Engine::StepFrame();  // the release: the gesture's tap paints the room
    engine::Engine::StepFrame();  // the next frame presents it
  }
}
BENCHMARK(BM_TapToVisiblePixels)->Unit(benchmark::kMillisecond)->Iterations(60);

std::vector<RuntimeRoomGroupPtr> Groups(int n) {
  std::vector<RuntimeRoomGroupPtr> out;
  for (int g = 1; g <= n; ++g) {
    auto group = std::make_shared<RuntimeRoomGroup>();
    group->groupID = g;
    group->color = engine::Color{0.1f + 0.8f * static_cast<float>(g % 7) / 7.f, 0.5f, 0.6f, 1.f};
    for (int r = 0; r < 4; ++r) {
      auto room = std::make_shared<RuntimeRoom>();
      room->roomID = g * 10 + r;
      group->allRooms.push_back(room);
      group->remainRooms.push_back(room);
    }
    out.push_back(group);
  }
  return out;
}

void BM_StripInitData150(benchmark::State& state) {
  Screen& s = TheScreen();
  const auto groups = Groups(150);
  for (auto _ : state) s.window->blockPanel->InitData(groups);
}
BENCHMARK(BM_StripInitData150)->Unit(benchmark::kMillisecond);

void BM_StripLayout150(benchmark::State& state) {
  Screen& s = TheScreen();
  s.window->blockPanel->InitData(Groups(150));
  s.window->blockPanel->Layout();  // the kept placement list has its room from here on
  long allocations = 0;
  for (auto _ : state) {
    const long before = g_allocations.load(std::memory_order_relaxed);
    s.window->blockPanel->Layout();
    allocations += g_allocations.load(std::memory_order_relaxed) - before;
  }
  state.counters["allocations"] = static_cast<double>(allocations);
}
BENCHMARK(BM_StripLayout150)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
