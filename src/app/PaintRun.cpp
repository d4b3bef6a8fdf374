#include "app/PaintRun.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "app/AppRoot.h"
#include "app/PaintRunAids.h"
#include "app/PaintRunCatalogue.h"
#include "app/PaintRunOptions.h"
#include "app/PaintRunReplay.h"
#include "app/PaintRunStartup.h"
#include "app/PaintRunThroughGame.h"
#include "app/PaintRunThroughLegacy.h"
#include "app/PaintRunThroughScreen.h"
#include "app/PaintRunTaps.h"
#include "app/PaintRunViewShot.h"
#include "ads_analytics/EventMgr.h"
#include "content/catalogue/DataCacheHelper.h"
#include "content/catalogue/DataHelper.h"
#include "content/catalogue/DataManager.h"
#include "content/catalogue/LoadResultType.h"
#include "content/catalogue/TextureHelper.h"
#include "engine/core/engine.h"
#include "engine/core/frame_pump.h"
#include "engine/io/files.h"
#include "framework/hubs/GameResponse.h"
#include "framework/hubs/HubEvent.h"
#include "framework/hubs/UIAction.h"
#include "paint/session/LV_DrawMgr.h"
#include "paint/view/LV_DrawViewBuilder.h"
#include "storage/PicTextureType.h"

namespace paint_run {
namespace {

using Clock = std::chrono::steady_clock;
double Ms(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

// The loader answers every load itself, success or failure, after its own retries and time-outs; the run waits for
// that answer. These bounds (frames with their pauses: at least ten minutes, five for the processing) only keep a
// broken run from hanging for ever.
constexpr int kPictureAnswerFrameBound = 600'000;
constexpr std::chrono::microseconds kPictureAnswerPause{1000};
constexpr auto kStillWaitingNote = std::chrono::seconds(10);
constexpr int kProcessingFrameBound = 600'000;
constexpr std::chrono::microseconds kWorkerPause{500};
// The finish holds a few short real-time waits before it is announced.
constexpr int kFinishFrameBound = 6000;

int Fail(int code, const std::string& message) {
  std::fprintf(stderr, "brimvale paint: %s\n", message.c_str());
  return code;
}

const char* ToString(LoadResultType r) {
  switch (r) {
    case LoadResultType::Success: return "Success";
    case LoadResultType::Failed: return "Failed";
    case LoadResultType::Failed_NetLoadingTimeout: return "Failed_NetLoadingTimeout";
    case LoadResultType::Failed_NetLoadingAbort: return "Failed_NetLoadingAbort";
  }
  return "Unknown";
}

bool WritePng(const engine::Texture2DPtr& tex, const std::string& path) {
  if (!tex) return false;
  auto png = tex->EncodeToPNG();
  return !png.empty() && engine::files::WriteAllBytes(path, png);
}

// What the loader said about the picture. Shared with its callback, which may come after the run gave up.
struct PictureAnswer {
  bool answered = false;
  LoadResultType result = LoadResultType::Failed;
  ImageDataCachePtr handle;
};

std::shared_ptr<PictureAnswer> WaitForPicture(DataManager& data, const std::string& id) {
  auto answer = std::make_shared<PictureAnswer>();
  data.LoadImageData(id, LV_LoadSort::Independent, false, nullptr, [answer](ImageDataCachePtr h, LoadResultType r) {
    answer->answered = true;
    answer->result = r;
    answer->handle = std::move(h);
  });
  const auto start = Clock::now();
  bool noted = false;
  const bool answered = engine::PumpFramesUntil(
      [&] {
        if (!noted && Clock::now() - start > kStillWaitingNote) {
          noted = true;
          std::fprintf(stderr, "brimvale paint: still waiting for '%s'; the loader is still trying\n", id.c_str());
        }
        return answer->answered;
      },
      kPictureAnswerFrameBound, kPictureAnswerPause);
  if (!answered) answer->result = LoadResultType::Failed_NetLoadingTimeout;
  return answer;
}

nlohmann::json SaveJson(const PaintSaveResult& s) {
  return {{"ok", s.ok()},
          {"due", s.due},
          {"progressWritten", s.progressWritten},
          {"thumbnailsWritten", s.thumbnailsWritten},
          {"thumbnailsFailed", s.thumbnailsFailed}};
}

std::string SaveFailure(const PaintSaveResult& s) {
  if (!s.progressWritten) return "the progress could not be written";
  return std::to_string(s.thumbnailsFailed) + " of the painted thumbnails could not be written";
}

// The taps' costs: the wall time of each frame a tap's release landed in.
struct TapCosts {
  long taps = 0;
  double sumMs = 0, worstMs = 0;
  void Add(double ms) {
    ++taps;
    sumMs += ms;
    worstMs = std::max(worstMs, ms);
  }
};

int PaintPicture(const Options& o, DataManager& data) {
  const std::string& id = o.pictureId;
  std::error_code ec;
  std::filesystem::create_directories(o.outDir, ec);
  if (ec) return Fail(1, "cannot create the output folder " + o.outDir + ": " + ec.message());

  const auto t0 = Clock::now();
  // As a tap on the picture's gallery cell: the painting clock starts with the picture's start, so the seconds
  // painted before the first save count, and the exit stops the clock of this picture.
  EventMgr::SendImageStart(id, "work");
  const std::shared_ptr<PictureAnswer> picture = WaitForPicture(data, id);
  if (!picture->answered || !picture->handle || !picture->handle->GetImageData()) {
    if (picture->handle) picture->handle->Release();
    return Fail(1, "picture '" + id + "' could not be loaded: " +
                       (picture->answered ? std::string("the loader answered ") + ToString(picture->result)
                                          : std::string("no answer from the loader in time")));
  }

  // The picture's data is here and nothing is painted yet: the views let their thumbnails go first.
  DataCacheHelper::ClearPicCache_OnStartPaint();
  LV_DrawMgr* mgr = LV_DrawViewBuilder::Build();
  mgr->Show();
  mgr->SetConfig(picture->handle->GetImageData(), id);
  auto started = std::make_shared<std::pair<bool, bool>>(false, false);  // answered, ready
  mgr->StartPaint([started](bool ok) { *started = {true, ok}; });
  const bool answered = engine::PumpFramesUntil([&] { return started->first; }, kProcessingFrameBound, kWorkerPause);
  picture->handle->Release();
  if (!answered || !started->second)
    return Fail(1, "processing '" + id + "' " + (answered ? "failed" : "did not answer in time"));
  const double readyMs = Ms(t0, Clock::now());
  engine::Engine::StepFrame();

  int verdicts[3] = {0, 0, 0};
  int progressEvents = 0;
  auto c1 = GameResponse::Paint::onPaintRoom.Connect([&](std::shared_ptr<PaintRoomArgs> a) {
    ++progressEvents;
    verdicts[static_cast<int>(a->result)]++;
  });
  bool finished = false;
  auto c2 =
      GameResponse::Paint::onFinishAllPaint.Connect([&](std::shared_ptr<FinishAllPaintArgs>) { finished = true; });

  auto texData = mgr->GetCurrentPaintTextureData();
  long roomsTotal = 0;
  for (const auto& g : texData->roomGroups) roomsTotal += static_cast<long>(g->rooms.size());
  const long restored = static_cast<long>(mgr->recorder().steps().size());
  std::set<int> restoredRooms;
  for (const StepInfo& step : mgr->recorder().steps()) restoredRooms.insert(step.roomID);
  TapCosts costs;
  bool stopped = false;
  bool viewFailed = false;
  // The aids on the way: the bucket on one colour first, then a hint on each of the first colours.
  std::set<int> aidPainted;
  const int hintCountBefore = DataHelper::GetAwardHintCount();
  const BucketOutcome bucket = o.bucket ? UseBucket(*mgr, aidPainted) : BucketOutcome{};
  int hintsAsked = 0, hintsGiven = 0, hintsPainted = 0;
  std::size_t groupIndex = 0;
  const auto tapsLeft = [&] { return o.stopAfter < 0 || costs.taps < o.stopAfter; };
  for (const auto& group : texData->roomGroups) {
    if (stopped) break;
    // Half-way through, the zoomed view with the labels left and the minimap.
    if (!o.viewPng.empty() && groupIndex++ == texData->roomGroups.size() / 2 && !WriteViewPng(mgr, o.viewPng)) {
      viewFailed = true;
      std::fprintf(stderr, "brimvale paint: the view could not be written to %s\n", o.viewPng.c_str());
    }
    RaiseEvent(UIAction::onClickColorBlock, [&](ClickColorBlockArgs& a) { a.groupId = group->groupID; });
    engine::Engine::StepFrame();  // the highlight's upload belongs to the selection, not to the first tap
    const bool colourLeft = std::any_of(group->rooms.begin(), group->rooms.end(), [&](const RoomPtr& r) {
      return !restoredRooms.count(r->roomID) && !aidPainted.count(r->roomID);
    });
    if (hintsAsked < o.hints && colourLeft && tapsLeft()) {
      ++hintsAsked;
      const HintOutcome h = UseHint(*mgr, group->groupID, aidPainted);
      hintsGiven += h.given ? 1 : 0;
      hintsPainted += h.painted ? 1 : 0;
    }
    for (const auto& room : group->rooms) {
      if (!tapsLeft()) {
        stopped = true;
        break;
      }
      if (restoredRooms.count(room->roomID)) continue;  // painted by the restore
      if (aidPainted.count(room->roomID)) continue;     // painted by the bucket or after a hint
      costs.Add(TapAt(RoomCentreOnScreen(*mgr, *room)));
    }
  }
  if (!stopped) static_cast<void>(engine::PumpFramesUntil([&] { return finished; }, kFinishFrameBound, kWorkerPause));
  // The finish saved the picture itself; an interrupted or unfinished painting is saved as on leaving.
  const PaintSaveResult save = finished ? mgr->lastSave() : mgr->CheckSave();
  if (!save.ok())
    std::fprintf(stderr, "brimvale paint: the save of '%s' failed: %s\n", id.c_str(), SaveFailure(save).c_str());

  // The painted picture at its own size, and the thumbnails as saved.
  bool outputFailed = viewFailed;
  if (mgr->CurrentState() != LV_DrawMgr::State::None) {
    mgr->FillRenderPicMaterialProperties(mgr->renderMaterial());
    const std::string picturePng = o.outDir + "/" + id + "_painted.png";
    if (!WritePng(TextureHelper::RenderToTexture2D(mgr->renderMaterial(), texData->width, texData->height),
                  picturePng)) {
      outputFailed = true;
      std::fprintf(stderr, "brimvale paint: the painted picture could not be written to %s\n", picturePng.c_str());
    }
  }
  int thumbs = 0;
  for (PicTextureType type : {PicTextureType::Paint_Low, PicTextureType::Paint_High, PicTextureType::Paint_Middle}) {
    auto bytes = DataManager::LoadPictureBytesImmediate(id, type);
    if (bytes && engine::files::WriteAllBytes(o.outDir + "/" + id + "_" + ::ToString(type) + ".png", *bytes)) ++thumbs;
  }
  // The saved steps replayed with every frame captured, as the video page records them.
  const ReplayOutcome replayed = o.replay ? RecordReplay(id, o.outDir, o.video) : ReplayOutcome{};
  if (o.replay && !replayed.finished)
    std::fprintf(stderr, "brimvale paint: the replay of '%s' did not finish\n", id.c_str());
  if (replayed.writeFailed) std::fprintf(stderr, "brimvale paint: a replay frame could not be written\n");
  if (!replayed.videoNote.empty()) std::fprintf(stderr, "brimvale paint: no video: %s\n", replayed.videoNote.c_str());

  const auto rt = mgr->GetCurrentRuntimeData();
  const nlohmann::json summary = {
      {"picture", id},
      {"load", ToString(picture->result)},
      {"rooms", roomsTotal},
      {"restoredSteps", restored},
      {"taps", costs.taps},
      {"paintedSteps", static_cast<long>(mgr->recorder().steps().size())},
      {"verdicts", {{"Success", verdicts[0]}, {"WrongColor", verdicts[1]}, {"AlreadyPaint", verdicts[2]}}},
      {"progressEvents", progressEvents},
      {"hints",
       {{"asked", hintsAsked},
        {"given", hintsGiven},
        {"painted", hintsPainted},
        {"countBefore", hintCountBefore},
        {"countAfter", DataHelper::GetAwardHintCount()}}},
      {"bucket", o.bucket ? nlohmann::json{{"groupID", bucket.groupID}, {"rooms", bucket.rooms}} : nlohmann::json()},
      {"progress", rt ? rt->CalculateTotalPaintProgress() : 0.0f},
      {"finished", finished},
      {"stoppedEarly", stopped},
      {"save", SaveJson(save)},
      {"thumbnails", thumbs},
      {"msToReady", readyMs},
      {"avgMsPerTap", costs.taps ? costs.sumMs / static_cast<double>(costs.taps) : 0.0},
      {"worstMsPerTap", costs.worstMs},
      {"replay", o.replay ? ToJson(replayed) : nlohmann::json()},
  };
  const std::string text = summary.dump(2) + "\n";
  if (!engine::files::WriteAllText(o.outDir + "/summary.json", text)) {
    outputFailed = true;
    std::fprintf(stderr, "brimvale paint: the summary could not be written to %s/summary.json\n", o.outDir.c_str());
  }
  std::fputs(text.c_str(), stdout);
  if (mgr->CurrentState() != LV_DrawMgr::State::None) mgr->uiAgent().ExitPaint();
  engine::Engine::StepFrames(3);
  const bool replayFailed = o.replay && (!replayed.finished || replayed.writeFailed);
  return !save.ok() || outputFailed || replayFailed ? 1 : 0;
}

}  // namespace
}  // namespace paint_run

int RunPaintCommand(int argc, char** argv) {
  using namespace paint_run;
  const ParseResult parsed = ParseOptions(argc, argv);
  if (!parsed.ok()) return Fail(2, parsed.error + " (see brimvale paint --help)");
  const Options& o = parsed.options;
  if (o.mode == Options::Mode::Help) {
    std::fputs(UsageText(), stdout);
    return 0;
  }
  AppRoot root;  // stops the app on every way out (done, failed, stopped early); declared before all it could reach
  if (o.mode == Options::Mode::Paint && o.throughScreen) {
    if (o.paintScreen == "game") return PaintThroughGameScreen(o, root);
    if (o.paintScreen == "legacy") return PaintThroughLegacyScreen(o, root);
    return PaintThroughScreen(o, root);
  }
  const StartUp started = Start(o, root);
  if (!started.ok()) return Fail(1, started.error);
  if (o.mode == Options::Mode::List) {
    std::fputs(FormatList(BuiltInPictures()).c_str(), stdout);
    return 0;
  }
  if (!IsKnownPicture(o.pictureId)) {
    const auto nearest = NearestId(o.pictureId, CatalogueIds());
    return Fail(2, "no picture '" + o.pictureId + "' in the catalogue" +
                       (nearest ? "; did you mean '" + *nearest + "'?" : std::string()) +
                       " (brimvale paint --list names them)");
  }
  // The start-up load is done, so the data manager is there (looked up, not kept).
  return PaintPicture(o, *DataManager::InstanceNotAutoCreate());
}
