/*
 * Runs a picture through the live paint screen, passing the detail panel first when one opens, and
 * reports what the screen showed along the way. Each pass of the main loop selects the strip's
 * first unfinished colour, may spend one hint and the run's single bucket on it, and then taps
 * whatever rooms are left. Hint answers arrive through an event while frames are being stepped, so
 * the loop waits on a shared local that the handler fills. The counters are read before and after
 * the painting, and EndScreenRun receives them with the colours and taps.
 */
#include "app/PaintRunThroughScreen.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/AppRoot.h"
#include "app/OpenPictureOption.h"
#include "app/PaintRunCatalogue.h"
#include "app/PaintRunFinishActions.h"
#include "app/PaintRunScreenSteps.h"
#include "app/PaintRunWatch.h"
#include "app/PaintRunTaps.h"
#include "app_shell/JudgementClass.h"
#include "content/catalogue/DataHelper.h"
#include "engine/canvas/event_system.h"
#include "engine/core/engine.h"
#include "engine/io/files.h"
#include "engine/render/render_target.h"
#include "framework/hubs/GameResponse.h"
#include "framework/hubs/UIAction.h"
#include "framework/hubs/UIBridge.h"
#include "paint/session/LV_DrawDragMgr.h"
#include "paint/session/LV_DrawMgr.h"
#include "paint_ui/strip/BlockPanel.h"
#include "paint_ui/tools/HintTool_Third.h"
#include "paint_ui/windows/Panel_PaintDetail.h"
#include "paint_ui/windows/Panel_PaintView_Third.h"
#include "ui/UIManager.h"
#include "ui/driver/UiDriver.h"

namespace paint_run {
namespace {

constexpr const char* kScreen = "Panel_PaintView_Third";
constexpr const char* kHintBtn = "Panel_PaintView_Third/BottomPanel/HintBtn/Button";
constexpr const char* kBucketBtn = "Panel_PaintView_Third/BottomPanel/BucketBtn/Button";
constexpr const char* kResetBtn = "Panel_PaintView_Third/BtnResetLocate";
constexpr const char* kDetail = "Panel_PaintDetail";
constexpr const char* kDetailContinue = "Panel_PaintDetail/Root/rect_bottomPanel/EnterAndShare/btn_enter2";

std::string TextOf(const engine::Handle<engine::Text>& t) { return t.Get() ? t->text() : std::string(); }

bool ShownOf(engine::SceneObject* o) { return o && o->ActiveSelf(); }

std::string Swatch(int groupId) {
  return std::string(kScreen) + "/BottomPanel/BlockPanel/Content/Block" + std::to_string(groupId);
}

// A picture painted before opens on the detail panel (the gallery's click rule); a player goes on painting with its
// Continue, once the panel has flown in. False when the panel never offered it.
bool ContinueFromDetail(UiDriver& driver, std::string& error) {
  // The window is looked up anew in each frame. A button that is interactable but sits under an
  // inactive parent does not count as ready, nor does one on a panel still animating.
  const bool ready = PumpUntil(
      [] {
        UIManager* windows = UIManager::InstanceNotAutoCreate();
        auto* detail = windows ? dynamic_cast<Panel_PaintDetail*>(windows->FindWindow(kDetail)) : nullptr;
        return detail && detail->IsShown() && !detail->isPlayingAnimation() && detail->btn_enter2.Get() &&
               detail->btn_enter2->interactable() && detail->btn_enter2->sceneObject()->ActiveInHierarchy();
      },
      kAidFrameBound);
  if (!ready) {
    error = "the detail panel offered no Continue";
    return false;
  }
  const UiResult r = driver.Tap(kDetailContinue, 2);
  if (!r) error = r.message;
  return r.ok;
}

// What the opening wait found. The wait rewrites both pointers in each frame, and once it has
// succeeded neither is null; they are borrowed, not owned.
struct Screen {
  Panel_PaintView_Third* window = nullptr;
  LV_DrawMgr* mgr = nullptr;
};

// The hint and bucket buttons drop taps closer than their guard interval apart.
bool TapTool(UiDriver& driver, const engine::Handle<HintTool_Third>& tool, const char* path, std::string& error) {
  // Waits up to 3000 frames for the button to become interactable again; after that the error
  // names its path and no tap is made.
  if (!PumpUntil([&] { return tool.Get() && tool->btn.Get() && tool->btn->interactable(); }, kAidFrameBound)) {
    error = std::string("the button stays guarded: ") + path;
    return false;
  }
  const UiResult r = driver.Tap(path, 2);
  if (!r) error = r.message;
  return r.ok;
}

// Pairs what the screen shows with the counts DataHelper holds, so the two can be compared in the
// summary. A hint or bucket label whose object is inactive is given as empty, since its text would
// not be visible to a player. The coin label is read whether shown or not.
nlohmann::json Counters(const Panel_PaintView_Third& w) {
  return {{"hintLabel", ShownOf(w.hintNum_text.Get() ? w.hintNum_text->sceneObject() : nullptr) ? TextOf(w.hintNum_text)
                                                                                                : std::string()},
          {"hintVideoMark", ShownOf(w.hintAdItem.Get())},
          {"bucketLabel", ShownOf(w.bucketNumItem.Get()) ? TextOf(w.bucketNum_text) : std::string()},
          {"bucketPriceMark", ShownOf(w.bucketGoldItem.Get())},
          {"coinLabel", TextOf(w.m_coinText)},
          {"hints", DataHelper::GetAwardHintCount()},
          {"adTokens", DataHelper::GetAdToken()},
          {"buckets", DataHelper::GetBucketCount()}};
}

}  // namespace

int PaintThroughScreen(const Options& o, AppRoot& root) {
  const std::string& id = o.pictureId;
  if (const int code = MakeOutputFolder(o)) return code;
  AppRootOptions app = ScreenRunApp(o, "paint " + id + " --through-screen");
  if (!root.Start(app)) return Fail(1, "the app could not start");
  // The option can only turn the switch on. Without it the switch keeps its value, and the summary
  // reports the value read at the end of the run.
  if (o.hideFinished) JudgementClass::SetIsHideFinishedColorBlockSwitch(true);
  if (const int code = AwaitScreenRunStart(o)) return code;

  UiDriver driver(Step);
  OpenPictureOption::Click(id);
  Screen s;
  bool throughDetail = false;
  std::string openError;
  const bool opened = PumpUntil(
      [&] {
        UIManager* windows = UIManager::InstanceNotAutoCreate();
        // The detail panel is dealt with from inside the wait, and ContinueFromDetail steps frames
        // of its own there, which do not count towards this wait's bound. A success or a recorded
        // error keeps it from being tried again.
        if (!throughDetail && openError.empty() && windows && windows->IsShown(kDetail))
          throughDetail = ContinueFromDetail(driver, openError);
        s.window = windows ? dynamic_cast<Panel_PaintView_Third*>(windows->FindWindow(kScreen)) : nullptr;
        s.mgr = LV_DrawMgr::InstanceNotAutoCreate();
        return s.window && s.window->IsShown() && s.mgr && s.mgr->CurrentState() == LV_DrawMgr::State::Ready &&
               !windows->IsShown("Panel_Loading");
      },
      kOpenFrameBound);
  // Tested before the general message, because it names the step that failed.
  if (!openError.empty()) return Fail(1, openError);
  if (!opened) return Fail(1, "the paint screen did not open on '" + id + "' (see the log)");
  static_cast<void>(driver.WaitFrames(60));  // the first colour's grow and the loading window's fade are over

  const PaintRunWatch watch;
  // -1 means that no hint has been answered yet. The handler below writes the room here during
  // stepped frames, and a hint whose video failed leaves it untouched.
  int hintRoom = -1;
  auto hinted = GameResponse::Paint::onPaintHint.Connect([&](const std::shared_ptr<PaintHintArgs>& a) {
    if (a->result != PaintHintArgs::HintResult::HintFailed_WatchAdFailed) hintRoom = a->roomID;
  });

  nlohmann::json colours = nlohmann::json::array();
  const nlohmann::json countersBefore = Counters(*s.window);
  int hintsAsked = 0, hintsShown = 0;
  bool bucketUsed = false;
  int bucketRooms = 0;
  long taps = 0;
  bool screenshotTaken = o.screenshot.empty();
  std::string error;
  const auto texData = s.mgr->GetCurrentPaintTextureData();
  for (int guard = 0; guard < 100'000 && !watch.finished && error.empty(); ++guard) {
    const auto runtime = s.mgr->GetCurrentRuntimeData();
    if (!runtime || !s.window->IsShown()) break;
    BlockPanel* strip = s.window->blockPanel.Get();
    // The first unfinished colour of the strip, brought into view as a drag of the strip would, then tapped.
    BlockItem* next = nullptr;
    for (const auto& h : strip->items())
      if (h.Get() && !h->isFinish() && h->isShow()) {
        next = h.Get();
        break;
      }
    if (!next) break;
    const int groupId = next->groupId();
    if (!PumpUntil([&] { return strip->isCanClickItem() && next->isCanClickBtn(); }, kAidFrameBound)) break;
    // Even the colour chosen for the player is tapped (a repeat), as a player confirms it.
    strip->AdjustItemToMiddle(next, false);
    if (const UiResult r = driver.Tap(Swatch(groupId), 30); !r) {
      error = r.message;
      break;
    }
    // At most one hint is asked per colour, so a request for 3 is spread over the first three
    // passes. A picture with fewer colours than that asks for fewer, which the summary's "asked"
    // shows.
    if (hintsAsked < o.hints) {
      ++hintsAsked;
      // Cleared before the tap, or the room of an earlier hint would pass for the answer to this
      // one.
      hintRoom = -1;
      if (!TapTool(driver, s.window->hintTool, kHintBtn, error)) break;
      // Paid by a hint, a token or a rewarded video (which takes its seconds).
      PumpUntil([&] { return hintRoom >= 0; }, kAidFrameBound);
      if (hintRoom >= 0) {
        ++hintsShown;
        LV_DrawDragMgr* drag = s.mgr->dragCtrl();
        // The room's screen point depends on the view at that moment. A point worked out while the
        // view still glides would be off by the time the tap lands. Without a drag manager there
        // is nothing to wait for.
        PumpUntil([&] { return !drag || !drag->IsFocusTweening(); }, kAidFrameBound);
        if (const RoomPtr room = texData->GetRoom(hintRoom)) {
          static_cast<void>(TapAt(RoomCentreOnScreen(*s.mgr, *room)));  // the view is on it now
          ++taps;
        }
        if (driver.Find(kResetBtn).ok && s.window->btn_resetLocate->sceneObject()->ActiveInHierarchy())
          static_cast<void>(driver.Tap(kResetBtn, 2));
        PumpUntil([&] { return !drag || !drag->IsResetTweening(); }, kAidFrameBound);
        // Done even when the reset button was not on screen to be tapped, so the taps that follow
        // start from the reset view.
        if (drag) drag->DoReset();
      }
    }
    if (o.bucket && !bucketUsed) {
      // Set before the attempt, so the bucket is tried on one colour only, even if the window then
      // says it cannot be used.
      bucketUsed = true;
      if (!TapTool(driver, s.window->bucketTool, kBucketBtn, error)) break;
      const auto group = runtime->GetRoomGroup(groupId);
      if (s.window->isCanUseBucket() && group && !group->remainRooms.empty())
        if (const RoomPtr room = texData->GetRoom(group->remainRooms.front()->roomID)) {
          // The rise of this count over the single tap is reported as the bucket's rooms: 12
          // before and 20 after give 8.
          const int before = watch.verdicts[0];
          TapRoom(*s.mgr, *room, taps);
          bucketRooms = watch.verdicts[0] - before;
        }
    }
    // Read after the hint and the bucket, so rooms they have painted are no longer in the list. If
    // the bucket cleared the group, no room is tapped here and the colour still passes the check
    // below.
    const auto group = runtime->GetRoomGroup(groupId);
    if (group) {
      const auto remain = group->remainRooms;  // the live list shrinks as the taps paint
      for (const RuntimeRoomPtr& r : remain) {
        if (watch.finished) break;
        if (r->roomID < 0) continue;
        if (const RoomPtr room = texData->GetRoom(r->roomID)) TapRoom(*s.mgr, *room, taps);
      }
    }
    static_cast<void>(driver.WaitFrames(2));
    colours.push_back({{"groupID", groupId}, {"percent", TextOf(s.window->m_progressText)}});
    // Taken once at least half of the groups are done: with 8 groups, the fourth colour gives 8 >=
    // 8. A failed capture is repeated after the next colour.
    if (!screenshotTaken && colours.size() * 2 >= (texData ? texData->roomGroups.size() : 2)) {
      static_cast<void>(driver.WaitFrames(40));  // the finish of the colour and the next selection
      screenshotTaken = driver.Screenshot(o.screenshot).ok;
    }
    // The group's live list must be empty by now; otherwise the same swatch would be picked again
    // on the next pass.
    if (!group || !group->remainRooms.empty()) {
      error = "colour " + std::to_string(groupId) + " still has rooms after its taps";
      break;
    }
    // The finish and close of the swatch before the next is picked.
    static_cast<void>(driver.WaitFrames(45));
  }
  // Read before EndScreenRun does its part, so the difference from countersBefore covers the
  // painting alone.
  const nlohmann::json countersAfter = Counters(*s.window);
  return EndScreenRun(o, driver, watch,
                      {{"throughDetailContinue", throughDetail},
                       {"hints", {{"asked", hintsAsked}, {"shown", hintsShown}}},
                       {"bucket", o.bucket ? nlohmann::json{{"rooms", bucketRooms}} : nlohmann::json()},
                       {"hideFinished", JudgementClass::GetIsHideFinishedColorBlockSwitch()},
                       {"countersBefore", countersBefore},
                       {"countersAfter", countersAfter}},
                      taps, colours, screenshotTaken, std::move(error));
}

}  // namespace paint_run
