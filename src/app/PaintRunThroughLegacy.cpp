#include "app/PaintRunThroughLegacy.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/AppRoot.h"
#include "app/OpenPictureOption.h"
#include "app/PaintRunCatalogue.h"
#include "app/PaintRunFinishActions.h"
#include "app/PaintRunScreenSteps.h"
#include "app/PaintRunTaps.h"
#include "engine/canvas/event_system.h"
#include "engine/canvas/text.h"
#include "engine/core/engine.h"
#include "engine/io/files.h"
#include "engine/render/render_target.h"
#include "framework/hubs/GameResponse.h"
#include "framework/hubs/UIAction.h"
#include "framework/hubs/UIBridge.h"
#include "paint/session/LV_DrawDragMgr.h"
#include "paint/session/LV_DrawMgr.h"
#include "paint_ui/strip/BlockItem.h"
#include "paint_ui/strip/BlockPanel.h"
#include "paint_ui/toolbar/PaintToolbar.h"
#include "paint_ui/widgets/ProgressValue.h"
#include "paint_ui/windows/Panel_PaintView.h"
#include "ui/UIManager.h"
#include "ui/driver/UiDriver.h"

namespace paint_run {
namespace {

constexpr const char* kScreen = "Panel_PaintView";

std::string Swatch(int groupId) {
  return std::string(kScreen) + "/Root/BottomPanel/BlockPanel/Content/Block" + std::to_string(groupId);
}

}  // namespace

int PaintThroughLegacyScreen(const Options& o, AppRoot& root) {
  const std::string& id = o.pictureId;
  if (const int code = MakeOutputFolder(o)) return code;
  AppRootOptions app = ScreenRunApp(o, "paint " + id + " --through-screen --paint-screen legacy");
  app.paintWindow = kScreen;
  if (!root.Start(app)) return Fail(1, "the app could not start");
  if (const int code = AwaitScreenRunStart(o)) return code;

  UiDriver driver(Step);
  OpenPictureOption::Click(id);
  Panel_PaintView* window = nullptr;
  LV_DrawMgr* mgr = nullptr;
  const bool opened = PumpUntil(
      [&] {
        UIManager* windows = UIManager::InstanceNotAutoCreate();
        window = windows ? dynamic_cast<Panel_PaintView*>(windows->FindWindow(kScreen)) : nullptr;
        mgr = LV_DrawMgr::InstanceNotAutoCreate();
        return window && window->IsShown() && mgr && mgr->CurrentState() == LV_DrawMgr::State::Ready &&
               !windows->IsShown("Panel_Loading");
      },
      kOpenFrameBound);
  if (!opened) return Fail(1, "the legacy paint screen did not open on '" + id + "' (see the log)");
  static_cast<void>(driver.WaitFrames(60));

  std::vector<int> selected;
  auto picks = UIAction::onClickColorBlock.Connect([&](const std::shared_ptr<ClickColorBlockArgs>& a) {
    if (a->triggerType == ClickColorBlockArgs::TriggerType::Manual) selected.push_back(a->groupId);
  });
  int verdicts[3] = {0, 0, 0};
  auto paints = GameResponse::Paint::onPaintRoom.Connect(
      [&](const std::shared_ptr<PaintRoomArgs>& a) { verdicts[static_cast<int>(a->result)]++; });
  bool finished = false, finishAsked = false;
  auto finish = GameResponse::Paint::onFinishAllPaint.Connect([&](const auto&) { finished = true; });
  auto exits = UIBridge::onBeforePaintViewExit.Connect([&](const std::shared_ptr<PaintViewExitArgs>& a) {
    finishAsked = a->exitReason == PaintViewExitArgs::ExitReason::PaintFinish;
  });

  nlohmann::json colours = nlohmann::json::array();
  long taps = 0;
  bool screenshotTaken = o.screenshot.empty();
  std::string error;
  const auto texData = mgr->GetCurrentPaintTextureData();
  for (int guard = 0; guard < 100'000 && !finished && error.empty(); ++guard) {
    const auto runtime = mgr->GetCurrentRuntimeData();
    if (!runtime || !window->IsShown()) break;
    BlockPanel* strip = window->blockPanel.Get();
    BlockItem* next = nullptr;
    for (const auto& h : strip->items())
      if (h.Get() && !h->isFinish() && h->isShow()) {
        next = h.Get();
        break;
      }
    if (!next) break;
    const int groupId = next->groupId();
    if (!PumpUntil([&] { return strip->isCanClickItem() && next->isCanClickBtn(); }, kAidFrameBound)) break;
    strip->AdjustItemToMiddle(next, false);
    if (const UiResult r = driver.Tap(Swatch(groupId), 30); !r) {
      error = r.message;
      break;
    }
    const auto group = runtime->GetRoomGroup(groupId);
    if (group) {
      const auto remain = group->remainRooms;  // the live list shrinks as the taps paint
      for (const RuntimeRoomPtr& r : remain) {
        if (finished) break;
        if (r->roomID < 0) continue;
        if (const RoomPtr room = texData->GetRoom(r->roomID)) TapRoom(*mgr, *room, taps);
      }
    }
    static_cast<void>(driver.WaitFrames(2));
    const ProgressValue* widget = window->paintProgress.Get();
    const engine::Text* percent = widget ? widget->lb_progress.Get() : nullptr;
    colours.push_back({{"groupID", groupId}, {"percent", percent ? percent->text() : std::string()}});
    if (!screenshotTaken && colours.size() * 2 >= (texData ? texData->roomGroups.size() : 2)) {
      static_cast<void>(driver.WaitFrames(40));  // the swatch's finish and the next colour's selection
      screenshotTaken = driver.Screenshot(o.screenshot).ok;
    }
    if (!group || !group->remainRooms.empty()) {
      error = "colour " + std::to_string(groupId) + " still has rooms after its taps";
      break;
    }
    static_cast<void>(driver.WaitFrames(30));  // the swatch's finish animation
  }
  PumpUntil([&] { return finishAsked; }, kFinishFrameBound);
  UIManager* windows = UIManager::InstanceNotAutoCreate();
  const bool finishPanelOpen = windows && windows->IsShown("Panel_PaintFinish");
  bool actionsDone = true;
  const nlohmann::json finishPanel =
      RunAskedFinishActions(driver, Step, id, o.finishActions, finishPanelOpen, error, actionsDone);
  const nlohmann::json summary = {
      {"picture", id},
      {"throughScreen", true},
      {"paintScreen", "legacy"},
      {"taps", taps},
      {"verdicts", {{"Success", verdicts[0]}, {"WrongColor", verdicts[1]}, {"AlreadyPaint", verdicts[2]}}},
      {"coloursPainted", colours},
      {"swatchesTapped", selected},
      {"finished", finished},
      {"screenLeftForFinish", finishAsked},
      {"finishPanelOpen", finishPanelOpen},
      {"finishPanel", finishPanel},
      {"screenshot", o.screenshot.empty() ? nlohmann::json() : nlohmann::json(screenshotTaken)},
      {"error", error},
  };
  const std::string text = summary.dump(2) + "\n";
  const bool written = engine::files::WriteAllText(o.outDir + "/summary.json", text);
  std::fputs(text.c_str(), stdout);
  if (!error.empty()) return Fail(1, error);
  if (!written) return Fail(1, "the summary could not be written to " + o.outDir + "/summary.json");
  if (!actionsDone) return Fail(1, "a finish action wrote no file (see finishPanel in the summary)");
  return finished ? 0 : 1;
}

}  // namespace paint_run
