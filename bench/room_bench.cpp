// The picture room's figures. Run: build/room_bench.
// - A room frame at 1080x1920 on 8 render threads, a 1024 x 1024 picture in every open frame (area 1), the room
//   window with its pick strips open, while the walker walks and turns a little every frame. BM_RoomFrame is the
//   whole frame, BM_RoomFrame_3DOnly the same with the room's canvases off: the 3D pass; the canvas is the
//   difference. The worst frame of each run is the counter "worst_ms". At least 30 frames a second must hold.
// - Entering: from LoadScene to the room scene loaded, built and restored (BM_RoomEnter), without the loading
//   bar's own time, which only waits for it.
// Far frames: picture textures are the data layer's shared textures, drawn as they are (no copy, no mip chain), so a
// picture face draws with "Engine/UnlitArea": seen smaller than its texels, each pixel averages up to 4 x 4 bilinear
// taps spread over its footprint, so a far frame holds its mean colour instead of shimmering as the walker moves.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <vector>

#include "app/AppRoot.h"
#include "content/catalogue/DataManager.h"
#include "engine/canvas/canvas.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/render/render_stage.h"
#include "engine/render/render_workers.h"
#include "engine/render/texture2d.h"
#include "picture_room/RoomJostick.h"
#include "picture_room/RoomManager.h"
#include "picture_room/scene/RoomPicController.h"
#include "picture_room/windows/GalleryPickWindow.h"
#include "ui/UIManager.h"

namespace {

void Pump() {
  engine::Engine::StepFrame();
  std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

RoomManager* StartApp() {
  static RoomManager* room = nullptr;
  if (room) return room;
  const std::string dir = (std::filesystem::temp_directory_path() / "brimvale_room_bench").string();
  std::filesystem::remove_all(dir);
  AppRootOptions o;
  o.dataDir = dir;
  o.headless = true;
  o.fixedDelta = 1.0 / 60.0;
  o.loopbackNetworkOnly = true;
  o.withAdStartup = false;
  o.withSound = false;
  o.screenWidth = 1080;
  o.screenHeight = 1920;
  static AppRoot* root = new AppRoot;  // never stopped: the benchmarks run to the process's end
  if (!root->Start(o)) std::abort();
  while (!DataManager::InstanceNotAutoCreate() || !DataManager::InstanceNotAutoCreate()->isDone()) Pump();
  engine::RenderWorkers::SetThreadCount(8);
  engine::RenderStage::SetEnabled(true);
  room = RoomManager::InstanceNotAutoCreate();
  if (!room) std::abort();
  return room;
}

void EnterAndWait(RoomManager* room) {
  room->LoadSceneMessage("");
  for (int i = 0; i < 2000 && room->phase() != RoomManager::Phase::Inside; ++i) Pump();
  if (room->phase() != RoomManager::Phase::Inside) std::abort();
}

void LeaveAndWait(RoomManager* room) {
  room->OnClickBackHome();
  for (int i = 0; i < 2000 && room->phase() != RoomManager::Phase::Outside; ++i) Pump();
}

// Inside, with 1024 x 1024 pictures in area 1's frames and the strips open.
RoomPicController* Ready() {
  RoomManager* room = StartApp();
  if (room->phase() != RoomManager::Phase::Inside) EnterAndWait(room);
  RoomPicController* c = room->current_roomController.Get();
  if (!c) std::abort();
  static std::vector<engine::Texture2DPtr> pictures;
  if (pictures.empty()) {
    for (int i = 0; i < 4; ++i) {
      auto t = engine::Texture2D::Create(1024, 1024, engine::TextureFormat::RGBA32, false, "bench_picture");
      std::vector<engine::Color32> px(1024 * 1024);
      for (std::size_t k = 0; k < px.size(); ++k)
        px[k] = engine::Color32(static_cast<std::uint8_t>(k * (i + 3)), static_cast<std::uint8_t>(k >> 10),
                                static_cast<std::uint8_t>(40 * i), 255);
      t->SetPixels32(px);
      t->Apply();
      pictures.push_back(t);
    }
  }
  for (int pos = 0; pos < 4; ++pos) {
    RoomPicData* f = c->Frame(pos);
    if (!f || !f->m_leftMat) continue;
    f->m_leftMat->SetMainTexture(pictures[static_cast<std::size_t>(pos)]);
    if (f->m_LeftMeshRenderer) f->m_LeftMeshRenderer->SetEnabled(true);
    if (f->m_hangFlag) f->m_hangFlag->SetActive(false);
  }
  if (GalleryPickWindow* pick = GalleryPickWindow::instance.Get()) pick->OnClickOpenListBtn();
  return c;
}

void SetRoomCanvases(bool on) {
  RoomManager* room = RoomManager::InstanceNotAutoCreate();
  if (engine::SceneObject* joy = room ? room->joyObj.Get() : nullptr)
    if (auto* canvas = joy->GetComponent<engine::Canvas>()) canvas->SetEnabled(on);
  if (UIManager* mgr = UIManager::InstanceNotAutoCreate())
    if (LV_AWindow* w = mgr->FindWindow("Panel_GalleryRoom"))
      if (auto* canvas = w->sceneObject()->GetComponent<engine::Canvas>()) canvas->SetEnabled(on);
}

void Walk(benchmark::State& state, bool canvases) {
  RoomPicController* c = Ready();
  SetRoomCanvases(canvases);
  engine::Transform* walker = c->m_charactorTrans.Get();
  walker->SetPosition({45, 0, 0});
  int frame = 0;
  double worst = 0;
  for (auto _ : state) {
    // Back and forth through area 1, turning to and fro: every frame redraws the whole room.
    const float dir = (frame / 60) % 2 == 0 ? 1.f : -1.f;
    RoomJostick::OnUserMove.Raise({0.f, 0.f, 0.4f * dir});
    RoomJostick::OnUserRotate.Raise(dir * 0.3f, 0.f);
    const auto t0 = std::chrono::steady_clock::now();
    engine::Engine::StepFrame();
    worst = std::max(worst, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    ++frame;
  }
  state.counters["worst_ms"] = worst;
  SetRoomCanvases(true);
}

void BM_RoomFrame(benchmark::State& state) { Walk(state, true); }
BENCHMARK(BM_RoomFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);
void BM_RoomFrame_3DOnly(benchmark::State& state) { Walk(state, false); }
BENCHMARK(BM_RoomFrame_3DOnly)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_RoomEnter(benchmark::State& state) {
  RoomManager* room = StartApp();
  if (room->phase() == RoomManager::Phase::Inside) LeaveAndWait(room);
  for (auto _ : state) {
    room->LoadSceneMessage("");
    while (!room->current_roomController || !room->currentScene()) engine::Engine::StepFrame();
    state.PauseTiming();
    for (int i = 0; i < 2000 && room->phase() != RoomManager::Phase::Inside; ++i) Pump();
    LeaveAndWait(room);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_RoomEnter)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

// The app is never stopped (its workers run to the end): leave without running static destructors under them.
int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::_Exit(0);
}
