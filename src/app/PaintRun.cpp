#include "app/PaintRun.h"

#include "app/AppRoot.h"

#include "app/PaintRunAids.h"
#include "app/PaintRunReplay.h"
#include "app/StartLine.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <set>
#include <thread>

#include "ads_analytics/AdsAnalyticsModule.h"
#include "ads_analytics/LowerLayerSeams.h"
#include "content/catalogue/DataHelper.h"
#include "content/catalogue/DataManager.h"
#include "content/catalogue/TextureHelper.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/engine_modules.h"
#include "engine/io/files.h"
#include "engine/io/roots.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/canvas/raw_image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/core/destroy.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/render/render_stage.h"
#include "engine/render/render_target.h"
#include "framework/FrameworkModule.h"
#include "framework/hubs/GameResponse.h"
#include "framework/hubs/UIAction.h"
#include "framework/hubs/HubEvent.h"
#include "paint/session/LV_DrawDragMgr.h"
#include "paint/session/LV_DrawMgr.h"
#include "paint/view/LV_DrawViewBuilder.h"
#include "paint/processing/LV_ImgBlockSearcher.h"
#include "paint/processing/LV_TaskMgrHost.h"
#include "content/catalogue/DataSaver.h"
#include "storage/HostNetworkSettings.h"
#include "storage/PicTextureType.h"

namespace {

using Clock = std::chrono::steady_clock;
double Ms(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

bool Pump(const std::function<bool()>& done, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (done()) return true;
    engine::Engine::StepFrame();
    std::this_thread::sleep_for(std::chrono::microseconds(500));
  }
  return done();
}

bool WritePng(const engine::Texture2DPtr& tex, const std::string& path) {
  if (!tex) return false;
  auto png = tex->EncodeToPNG();
  return !png.empty() && engine::files::WriteAllBytes(path, png);
}

// The paint view zoomed in, with its number labels and, in the top-right corner, the minimap with the visible part
// framed (the paint screen's own minimap window is not part of this run), written as a PNG.
bool WriteViewPng(LV_DrawMgr* mgr, const std::string& path) {
  using namespace engine;
  SceneObject* overlay = SceneObject::Create("ViewShotOverlay");
  overlay->AddComponent<Canvas>();
  SceneObject* mapObj = SceneObject::Create("Minimap", overlay->transform());
  RectTransform* mapRect = EnsureRectTransform(mapObj);
  mapRect->set_anchors({1, 1}, {1, 1});
  mapRect->set_pivot({1, 1});
  mapRect->set_anchored_position({-24, -24});
  auto* map = mapObj->AddComponent<RawImage>();
  SceneObject* frameObj = SceneObject::Create("Frame", mapObj->transform());
  RectTransform* frameRect = EnsureRectTransform(frameObj);
  frameRect->set_pivot({0, 0});
  auto* frame = frameObj->AddComponent<Image>();
  frame->set_color(Color{1, 0.2f, 0.2f, 0.35f});
  auto shown = GameResponse::Paint::onMinimapStateChanged.Connect([&](std::shared_ptr<MinimapStateChangedArgs> a) {
    if (!a->isShow || !a->minimapTexture) return;
    const float w = 300, h = 300.0f * static_cast<float>(a->minimapTexture->height()) /
                               static_cast<float>(std::max(a->minimapTexture->width(), 1));
    map->set_texture(a->minimapTexture);
    mapRect->set_size_delta({w, h});
    const Rect v = a->viewport;
    frameRect->set_anchors({std::clamp(v.x, 0.0f, 1.0f), std::clamp(v.y, 0.0f, 1.0f)},
                           {std::clamp(v.x + v.width, 0.0f, 1.0f), std::clamp(v.y + v.height, 0.0f, 1.0f)});
    frameRect->set_offset_min({0, 0});
    frameRect->set_offset_max({0, 0});
  });
  LV_DrawDragMgr* drag = mgr->dragCtrl();
  drag->ApplyScale(Vector3{3.2f, 3.2f, 1});
  drag->transform()->SetLocalPosition(Vector3{4, -3, 0});
  RenderStage::SetEnabled(true);
  Engine::StepFrames(3);
  const bool ok = Screenshot::Capture(path);
  RenderStage::SetEnabled(false);
  drag->DoReset();
  Destroy(overlay);
  Engine::StepFrame();
  return ok;
}

}  // namespace

int RunPaintCommand(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: brimvale paint ID [--data-dir DIR] [--out DIR] [--taps-per-frame N] [--stop-after K] [--hints N] [--bucket] [--replay] [--video] [--view-png PATH] [--verbose]\n");
    return 2;
  }
  const std::string id = argv[2];
  std::string dataDir, outDir = "paint-out", viewPng;
  int tapsPerFrame = 1;
  long stopAfter = -1;
  int hints = 0;
  bool useBucket = false;
  bool replay = false, video = false;
  bool verbose = false;
  HostNetworkSettings network;
  for (int i = 3; i < argc; ++i) {
    std::string error;
    if (network.TakeOption(argc, argv, i, error)) {
      if (!error.empty()) return std::fprintf(stderr, "brimvale paint: %s\n", error.c_str()), 2;
      continue;
    }
    const std::string a = argv[i];
    const bool hasValue = i + 1 < argc;
    if (a == "--data-dir" && hasValue) dataDir = argv[++i];
    else if (a == "--out" && hasValue) outDir = argv[++i];
    else if (a == "--view-png" && hasValue) viewPng = argv[++i];
    else if (a == "--taps-per-frame" && hasValue) tapsPerFrame = std::max(1, std::atoi(argv[++i]));
    else if (a == "--stop-after" && hasValue) stopAfter = std::atol(argv[++i]);
    else if (a == "--hints" && hasValue) hints = std::max(0, std::atoi(argv[++i]));
    else if (a == "--bucket") useBucket = true;
    else if (a == "--replay") replay = true;
    else if (a == "--video") replay = video = true;
    else if (a == "--verbose") verbose = true;
    else return std::fprintf(stderr, "brimvale paint: unknown option '%s'\n", a.c_str()), 2;
  }
  std::filesystem::create_directories(outDir);
  // The app's start-up without the ad start-up and the sound, with the paint workers; the root stops the app on
  // every way out of this function.
  AppRootOptions app;
  app.dataDir = dataDir;
  app.screenWidth = 1080;
  app.screenHeight = 1920;
  app.applyHostSettings = [&network] { network.Apply(); };
  app.runLine = "paint " + id;
  app.verbose = verbose;
  app.withAdStartup = app.withSound = false;
  app.withPaintWorkers = true;
  AppRoot root;
  if (!root.Start(app)) return 1;
  const auto t0 = Clock::now();
  DataManager* data = DataManager::Instance();
  if (!Pump([&] { return data->isDone(); }, 20000)) return std::fprintf(stderr, "brimvale paint: start-up load did not finish\n"), 1;

  ImageDataCachePtr handle;
  bool loaded = false;
  data->LoadImageData(id, LV_LoadSort::Independent, false, nullptr, [&](ImageDataCachePtr h, LoadResultType) {
    handle = h;
    loaded = true;
  });
  Pump([&] { return loaded; }, 20000);
  if (!handle || !handle->GetImageData()) {
    std::fprintf(stderr, "brimvale paint: picture '%s' could not be loaded\n", id.c_str());
    if (handle) handle->Release();
    return 1;
  }

  LV_DrawMgr* mgr = LV_DrawViewBuilder::Build();
  mgr->Show();
  mgr->SetConfig(handle->GetImageData(), id);
  bool started = false, ok = false;
  mgr->StartPaint([&](bool s) {
    started = true;
    ok = s;
  });
  Pump([&] { return started; }, 60000);
  handle->Release();
  if (!ok) return std::fprintf(stderr, "brimvale paint: processing '%s' failed\n", id.c_str()), 1;
  const double readyMs = Ms(t0, Clock::now());
  engine::Engine::StepFrame();

  long taps = 0, roomsTotal = 0;
  int verdicts[3] = {0, 0, 0};
  int progressEvents = 0;
  auto c1 = GameResponse::Paint::onPaintRoom.Connect([&](std::shared_ptr<PaintRoomArgs> a) {
    ++progressEvents;
    verdicts[static_cast<int>(a->result)]++;
  });
  bool finished = false;
  auto c2 = GameResponse::Paint::onFinishAllPaint.Connect([&](std::shared_ptr<FinishAllPaintArgs>) { finished = true; });

  auto texData = mgr->GetCurrentPaintTextureData();
  for (const auto& g : texData->roomGroups) roomsTotal += static_cast<long>(g->rooms.size());
  const long restored = static_cast<long>(mgr->recorder().steps().size());
  std::set<int> restoredRooms;
  for (const StepInfo& step : mgr->recorder().steps()) restoredRooms.insert(step.roomID);
  double sumMs = 0, worstMs = 0;
  bool stopped = false;
  // The aids on the way: the bucket on one colour first, then a hint on each of the first colours.
  std::set<int> aidPainted;
  const int hintCountBefore = DataHelper::GetAwardHintCount();
  const paint_run::BucketOutcome bucket =
      useBucket ? paint_run::UseBucket(*mgr, aidPainted) : paint_run::BucketOutcome{};
  int hintsAsked = 0, hintsGiven = 0, hintsPainted = 0;
  std::size_t groupIndex = 0;
  for (const auto& group : texData->roomGroups) {
    if (stopped) break;
    // Half-way through, the zoomed view with the labels left and the minimap.
    if (!viewPng.empty() && groupIndex++ == texData->roomGroups.size() / 2 && !WriteViewPng(mgr, viewPng))
      std::fprintf(stderr, "brimvale paint: the view could not be written to %s\n", viewPng.c_str());
    RaiseEvent(UIAction::onClickColorBlock, [&](ClickColorBlockArgs& a) { a.groupId = group->groupID; });
    engine::Engine::StepFrame();  // the highlight's upload belongs to the selection, not to the first tap
    const bool colourLeft = std::any_of(group->rooms.begin(), group->rooms.end(), [&](const RoomPtr& r) {
      return !restoredRooms.count(r->roomID) && !aidPainted.count(r->roomID);
    });
    if (hintsAsked < hints && colourLeft && (stopAfter < 0 || taps < stopAfter)) {
      ++hintsAsked;
      const paint_run::HintOutcome h = paint_run::UseHint(*mgr, group->groupID, aidPainted);
      hintsGiven += h.given ? 1 : 0;
      hintsPainted += h.painted ? 1 : 0;
    }
    int inFrame = 0;
    double frameTapMs = 0;
    for (const auto& room : group->rooms) {
      if (stopAfter >= 0 && taps >= stopAfter) {
        stopped = true;
        break;
      }
      if (restoredRooms.count(room->roomID)) continue;  // painted by the restore
      if (aidPainted.count(room->roomID)) continue;     // painted by the bucket or after a hint
      const int w = texData->width;
      const engine::Vector2 screen = mgr->GridPosToScreenPos(room->centerGrid % w, room->centerGrid / w);
      const auto a = Clock::now();
      mgr->dragCtrl()->_OnPressUp(engine::Vector2{screen.x + 0.5f, screen.y + 0.5f});
      const double ms = Ms(a, Clock::now());
      frameTapMs += ms;
      ++taps;
      if (++inFrame >= tapsPerFrame) {
        engine::Engine::StepFrame();
        const double each = (frameTapMs + mgr->lastUploadMs()) / inFrame;
        sumMs += each * inFrame;
        worstMs = std::max(worstMs, each);
        inFrame = 0;
        frameTapMs = 0;
      }
    }
    if (inFrame > 0) {
      engine::Engine::StepFrame();
      const double each = (frameTapMs + mgr->lastUploadMs()) / inFrame;
      sumMs += each * inFrame;
      worstMs = std::max(worstMs, each);
    }
  }
  if (!stopped) Pump([&] { return finished; }, 600);
  else mgr->CheckSave();  // interrupted: saved as on leaving; the exit follows the outputs

  // The painted picture at its own size, and the thumbnails as saved.
  if (mgr->CurrentState() != LV_DrawMgr::State::None) mgr->FillRenderPicMaterialProperties(mgr->renderMaterial());
  std::string picturePng = outDir + "/" + id + "_painted.png";
  if (mgr->CurrentState() != LV_DrawMgr::State::None)
    WritePng(TextureHelper::RenderToTexture2D(mgr->renderMaterial(), texData->width, texData->height), picturePng);
  int thumbs = 0;
  for (PicTextureType type : {PicTextureType::Paint_Low, PicTextureType::Paint_High, PicTextureType::Paint_Middle}) {
    auto bytes = DataManager::LoadPictureBytesImmediate(id, type);
    if (bytes && engine::files::WriteAllBytes(outDir + "/" + id + "_" + ToString(type) + ".png", *bytes)) ++thumbs;
  }
  // The saved steps replayed with every frame captured, as the video page records them.
  const paint_run::ReplayOutcome replayed =
      replay ? paint_run::RecordReplay(id, outDir, video) : paint_run::ReplayOutcome{};
  if (replay && !replayed.finished) std::fprintf(stderr, "brimvale paint: the replay of '%s' did not finish\n", id.c_str());
  if (replayed.writeFailed) std::fprintf(stderr, "brimvale paint: a replay frame could not be written\n");
  if (!replayed.videoNote.empty()) std::fprintf(stderr, "brimvale paint: no video: %s\n", replayed.videoNote.c_str());
  const long painted = static_cast<long>(mgr->recorder().steps().size());
  const auto rt = mgr->GetCurrentRuntimeData();
  const float progress = rt ? rt->CalculateTotalPaintProgress() : 0.0f;
  std::string json = "{\n  \"picture\": \"" + id + "\",\n  \"rooms\": " + std::to_string(roomsTotal) +
                     ",\n  \"restoredSteps\": " + std::to_string(restored) + ",\n  \"taps\": " + std::to_string(taps) +
                     ",\n  \"paintedSteps\": " + std::to_string(painted) +
                     ",\n  \"verdicts\": {\"Success\": " + std::to_string(verdicts[0]) +
                     ", \"WrongColor\": " + std::to_string(verdicts[1]) +
                     ", \"AlreadyPaint\": " + std::to_string(verdicts[2]) + "},\n  \"progressEvents\": " +
                     std::to_string(progressEvents) + ",\n  \"hints\": {\"asked\": " + std::to_string(hintsAsked) +
                     ", \"given\": " + std::to_string(hintsGiven) + ", \"painted\": " + std::to_string(hintsPainted) +
                     ", \"countBefore\": " + std::to_string(hintCountBefore) +
                     ", \"countAfter\": " + std::to_string(DataHelper::GetAwardHintCount()) + "}" +
                     ",\n  \"bucket\": " +
                     (useBucket ? "{\"groupID\": " + std::to_string(bucket.groupID) +
                                      ", \"rooms\": " + std::to_string(bucket.rooms) + "}"
                                : std::string("null")) +
                     ",\n  \"progress\": " + std::to_string(progress) +
                     ",\n  \"finished\": " + (finished ? "true" : "false") + ",\n  \"thumbnails\": " +
                     std::to_string(thumbs) + ",\n  \"msToReady\": " + std::to_string(readyMs) +
                     ",\n  \"avgMsPerTap\": " + std::to_string(taps ? sumMs / static_cast<double>(taps) : 0.0) +
                     ",\n  \"worstMsPerTap\": " + std::to_string(worstMs) +
                     ",\n  \"replay\": " + (replay ? paint_run::ToJson(replayed) : std::string("null")) + "\n}\n";
  engine::files::WriteAllText(outDir + "/summary.json", json);
  std::fputs(json.c_str(), stdout);
  if (mgr->CurrentState() != LV_DrawMgr::State::None) mgr->uiAgent().ExitPaint();
  engine::Engine::StepFrames(3);
  root.Stop();
  return replay && (!replayed.finished || replayed.writeFailed) ? 1 : 0;
}
