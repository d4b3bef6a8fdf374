/*
 * Paints a whole picture through the legacy paint screen and hands the result to EndScreenRun. The
 * strip chooses the colour: each pass takes its first unfinished swatch, waits until it accepts
 * clicks, taps it and then taps the rooms the runtime data lists for that group. The percent label
 * is noted after each colour, so the summary shows the progress as the player would have read it.
 * A colour with rooms left stops the run with an error.
 */
#include "app/PaintRunThroughLegacy.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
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
  // Has to be set before Start, which is handed these options; the wait below looks for the same
  // window name.
  app.paintWindow = kScreen;
  if (!root.Start(app)) return Fail(1, "the app could not start");
  if (const int code = AwaitScreenRunStart(o)) return code;

  UiDriver driver(Step);
  OpenPictureOption::Click(id);
  Panel_PaintView* window = nullptr;
  LV_DrawMgr* mgr = nullptr;
  const bool opened = PumpUntil(
      [&] {
        // Both pointers are looked up afresh in each frame, since neither object need exist yet.
        // When the wait succeeds, they hold what the last check found, and the loop below relies
        // on both being non-null.
        UIManager* windows = UIManager::InstanceNotAutoCreate();
        window = windows ? dynamic_cast<Panel_PaintView*>(windows->FindWindow(kScreen)) : nullptr;
        mgr = LV_DrawMgr::InstanceNotAutoCreate();
        return window && window->IsShown() && mgr && mgr->CurrentState() == LV_DrawMgr::State::Ready &&
               !windows->IsShown("Panel_Loading");
      },
      kOpenFrameBound);
  if (!opened) return Fail(1, "the legacy paint screen did not open on '" + id + "' (see the log)");
  static_cast<void>(driver.WaitFrames(60));

  const PaintRunWatch watch;

  nlohmann::json colours = nlohmann::json::array();
  long taps = 0;
  bool screenshotTaken = o.screenshot.empty();
  std::string error;
  const auto texData = mgr->GetCurrentPaintTextureData();
  for (int guard = 0; guard < 100'000 && !watch.finished && error.empty(); ++guard) {
    const auto runtime = mgr->GetCurrentRuntimeData();
    if (!runtime || !window->IsShown()) break;
    BlockPanel* strip = window->blockPanel.Get();
    BlockItem* next = nullptr;
    // Finished and hidden swatches are passed over in strip order. When none is left, the loop
    // ends without an error.
    for (const auto& h : strip->items())
      if (h.Get() && !h->isFinish() && h->isShow()) {
        next = h.Get();
        break;
      }
    if (!next) break;
    const int groupId = next->groupId();
    // Both the strip and the swatch can refuse clicks for a while, so the tap waits for the two
    // together. If they still refuse after 3000 frames, the loop is left with no error set here.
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
        if (watch.finished) break;
        if (r->roomID < 0) continue;
        if (const RoomPtr room = texData->GetRoom(r->roomID)) TapRoom(*mgr, *room, taps);
      }
    }
    static_cast<void>(driver.WaitFrames(2));
    const ProgressValue* widget = window->paintProgress.Get();
    // A missing widget or label gives an empty percent in the summary and does not stop the run.
    const engine::Text* percent = widget ? widget->lb_progress.Get() : nullptr;
    colours.push_back({{"groupID", groupId}, {"percent", percent ? percent->text() : std::string()}});
    // Doubling the count avoids rounding: with 7 groups, 3 colours give 6 and 4 give 8, so the
    // shot follows the fourth colour. If it fails, the next colour tries again.
    if (!screenshotTaken && colours.size() * 2 >= (texData ? texData->roomGroups.size() : 2)) {
      static_cast<void>(driver.WaitFrames(40));  // the swatch's finish and the next colour's selection
      screenshotTaken = driver.Screenshot(o.screenshot).ok;
    }
    // Reads the live list, not the copy walked above, so a room whose tap did not paint is
    // noticed. A missing group counts as a failure too.
    if (!group || !group->remainRooms.empty()) {
      error = "colour " + std::to_string(groupId) + " still has rooms after its taps";
      break;
    }
    static_cast<void>(driver.WaitFrames(30));  // the swatch's finish animation
  }
  return EndScreenRun(o, driver, watch, {{"paintScreen", "legacy"}}, taps, colours, screenshotTaken, std::move(error));
}

}  // namespace paint_run
