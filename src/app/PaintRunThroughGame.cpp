/*
 * Drives a complete paint run on the game HUD, from opening the picture to the hand-over to
 * EndScreenRun. Once the screen is ready, each pass of the main loop picks the first active swatch
 * whose group still has rooms, scrolls the row to it, taps it and then taps a copy of the group's
 * remaining rooms. The runtime data ties these steps together: the taps shrink its live list,
 * which decides both whether a colour is done and which swatch comes next.
 */
#include "app/PaintRunThroughGame.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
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
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/scroll_rect.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/io/files.h"
#include "engine/render/render_target.h"
#include "framework/hubs/GameResponse.h"
#include "framework/hubs/UIAction.h"
#include "framework/hubs/UIBridge.h"
#include "paint/session/LV_DrawDragMgr.h"
#include "paint/session/LV_DrawMgr.h"
#include "paint_ui/widgets/GameScrollViewItem.h"
#include "paint_ui/windows/PanelGame.h"
#include "ui/UIManager.h"
#include "ui/driver/UiDriver.h"

namespace paint_run {
namespace {

constexpr const char* kScreen = "PanelGame";

// The driver's path of an object under the window: the window's name, then each name down to it.
std::string PathUnder(const engine::SceneObject* window, const engine::SceneObject* o) {
  // Built from the object upwards, each name put in front: a button B in item A of window W gives
  // "/B", "/A/B", "/W/A/B", and the leading slash is cut off at the end.
  std::string path;
  for (const engine::Transform* t = o->transform(); t; t = t->parent()) {
    path = "/" + t->sceneObject()->name() + path;
    if (t->sceneObject() == window) break;
  }
  return path.substr(1);
}

// The row scrolled so the swatch sits in its middle, as a player's drag would bring it into view.
void BringIntoView(PanelGame& w, GameScrollViewItem& item) {
  engine::ScrollRect* list = w.scroll.Get();
  engine::RectTransform* content = w._content.Get();
  auto* at = item.sceneObject()->GetComponent<engine::RectTransform>();
  if (!list || !content || !at) return;
  auto* viewport =
      list->viewport.Get() ? list->viewport.Get() : list->sceneObject()->GetComponent<engine::RectTransform>();
  const float V = viewport->size().x, width = content->size().x;
  // With a viewport of 1000 and a content width of 3000, x may run from -2000 to 0. A swatch at
  // 1500 gives 500 - 1500 = -1000 and is centred; one at 200 gives 300 and is held at 0. Content
  // narrower than the viewport stays at 0.
  float x = V / 2 - at->anchored_position().x;
  x = std::min(0.f, std::max(x, std::min(0.f, V - width)));
  // Movement left in the list is ended first, or it could carry the row away from the position set
  // next.
  list->stop_movement();
  content->set_anchored_position({x, content->anchored_position().y});
}

}  // namespace

int PaintThroughGameScreen(const Options& o, AppRoot& root) {
  const std::string& id = o.pictureId;
  if (const int code = MakeOutputFolder(o)) return code;
  AppRootOptions app = ScreenRunApp(o, "paint " + id + " --through-screen --paint-screen game");
  app.paintWindow = kScreen;
  if (!root.Start(app)) return Fail(1, "the app could not start");
  if (const int code = AwaitScreenRunStart(o)) return code;

  UiDriver driver(Step);
  OpenPictureOption::Click(id);
  PanelGame* window = nullptr;
  LV_DrawMgr* mgr = nullptr;
  const bool opened = PumpUntil(
      [&] {
        UIManager* windows = UIManager::InstanceNotAutoCreate();
        window = windows ? dynamic_cast<PanelGame*>(windows->FindWindow(kScreen)) : nullptr;
        mgr = LV_DrawMgr::InstanceNotAutoCreate();
        return window && window->IsShown() && mgr && mgr->CurrentState() == LV_DrawMgr::State::Ready &&
               !windows->IsShown("Panel_Loading");
      },
      kOpenFrameBound);
  if (!opened) return Fail(1, "the game HUD did not open on '" + id + "' (see the log)");
  static_cast<void>(driver.WaitFrames(60));

  const PaintRunWatch watch;

  nlohmann::json colours = nlohmann::json::array();
  long taps = 0;
  // Without a screenshot path the shot counts as taken, so the loop does not try one.
  bool screenshotTaken = o.screenshot.empty();
  std::string error;
  const auto texData = mgr->GetCurrentPaintTextureData();
  const engine::SceneObject* windowObject = window->sceneObject();
  for (int guard = 0; guard < 100'000 && !watch.finished && error.empty(); ++guard) {
    const auto runtime = mgr->GetCurrentRuntimeData();
    if (!runtime || !window->IsShown()) break;
    int groupId = 0;
    GameScrollViewItem* next = nullptr;
    // Items count from 0 and groups from 1, so the item at index 0 stands for group 1. The order
    // of the items decides the order of painting.
    for (std::size_t i = 0; i < window->items().size(); ++i) {
      GameScrollViewItem* item = window->items()[i].Get();
      const auto group = runtime->GetRoomGroup(static_cast<int>(i) + 1);
      if (item && item->sceneObject()->ActiveSelf() && group && !group->remainRooms.empty()) {
        next = item;
        groupId = static_cast<int>(i) + 1;
        break;
      }
    }
    if (!next) break;
    BringIntoView(*window, *next);
    if (const UiResult r = driver.Tap(PathUnder(windowObject, next->btn->sceneObject()), 30); !r) {
      error = r.message;
      break;
    }
    // A tap that the driver reports as done need not have changed the colour, so the window's own
    // choice is checked before rooms are tapped with it.
    if (window->colorBlock() != groupId) {
      error = "the tap on swatch " + std::to_string(groupId) + " did not choose its colour";
      break;
    }
    const auto group = runtime->GetRoomGroup(groupId);
    const auto remain = group->remainRooms;  // the live list shrinks as the taps paint
    for (const RuntimeRoomPtr& r : remain) {
      if (watch.finished) break;
      if (r->roomID < 0) continue;
      if (const RoomPtr room = texData->GetRoom(r->roomID)) TapRoom(*mgr, *room, taps);
    }
    static_cast<void>(driver.WaitFrames(2));
    colours.push_back({{"groupID", groupId}});
    // The shot waits until at least half the groups are done, the current one included: with 5
    // groups, 2 colours give 4 and 3 give 6, so it comes after the third. A failed shot leaves the
    // flag false and is tried again after the next colour.
    if (!screenshotTaken && colours.size() * 2 >= (texData ? texData->roomGroups.size() : 2)) {
      static_cast<void>(driver.WaitFrames(40));  // the swatch's finish and the next colour's selection
      screenshotTaken = driver.Screenshot(o.screenshot).ok;
    }
    if (!group->remainRooms.empty()) {
      error = "colour " + std::to_string(groupId) + " still has rooms after its taps";
      break;
    }
    static_cast<void>(driver.WaitFrames(30));  // the swatch's finish animation
  }
  return EndScreenRun(o, driver, watch, {{"paintScreen", "game"}}, taps, colours, screenshotTaken, std::move(error));
}

}  // namespace paint_run
