/*
 * Starts the app on a 1080 by 1920 screen, opens the game HUD over a small picture and gives tests
 * short ways to its parts. Start must come first, because it makes the driver that the later calls
 * use. Show then builds the picture and sets window, which the path and part accessors read
 * without checking. The HUD and the fixture share one picture, so a room painted through PaintRoom
 * is in the record the HUD was opened with.
 */
#pragma once

// The game HUD on the real app (started headless through its root, fixed 1/60 s frames), shown with the fixture
// picture of the paint screen's tests; the test raises the paint engine's events. Remote values the HUD reads at its
// first show ("hintpostion") are given before Show.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ads_analytics/ExtraConfigManager.h"
#include "engine/core/transform.h"
#include "paint_screen_fixture.h"
#include "paint_ui/tools/PaintRoomTool.h"
#include "paint_ui/tools/PopVideoController.h"
#include "paint_ui/widgets/GameScrollViewItem.h"
#include "paint_ui/windows/PanelGame.h"

namespace panel_game_test {

using paint_screen_test::FixturePicture;
using paint_screen_test::HavePackage;

// Delivers the pairs as if the server had sent them, in the order given. The map is a local,
// passed by pointer for the length of the call.
inline void Remote(const std::vector<std::pair<std::string, std::string>>& values) {
  SDK::ServerConfigMap map;
  for (const auto& [k, v] : values) map.emplace_back(k, v);
  ExtraConfigManager::Instance().OnSDKReceiveServerConfig(&map);
}

class GameFixture {
 public:
  explicit GameFixture(const std::string& name) : run(name) {}

  ::testing::AssertionResult Start(const std::string& adSettingsJson = "") {
    AppRootOptions options = run.Options();
    options.screenWidth = 1080;
    options.screenHeight = 1920;
    if (!adSettingsJson.empty()) {
      // The run's folder may not exist before the app starts, so it is made here. The file has to
      // be written before run.Start, which is given its path.
      std::filesystem::create_directories(run.base());
      options.adSettings = (run.base() / "ad_network.json").string();
      if (!engine::files::WriteAllText(options.adSettings, adSettingsJson))
        return ::testing::AssertionFailure() << "cannot write the ad settings";
    }
    if (!run.Start(options)) return ::testing::AssertionFailure() << "the app did not start";
    if (!run.PumpUntilDataLoaded()) return ::testing::AssertionFailure() << "the start-up load did not end";
    driver = std::make_unique<testing_support::UiTestDriver>(run);
    return ::testing::AssertionSuccess();
  }

  ::testing::AssertionResult Show(const std::vector<int>& rooms = {3, 2, 4, 1}) {
    // Show replaces the picture with an unpainted one, while ShowAgain opens the HUD on the
    // current picture with its painted rooms kept.
    picture = std::make_shared<FixturePicture>(rooms);
    return ShowAgain();
  }
  ::testing::AssertionResult ShowAgain() {
    auto bag = std::make_shared<LV_WindowParam>();
    // The HUD receives the picture through a read-only interface, and the fixture keeps the
    // pointer that can still paint it.
    bag->Set(LV_WindowParam::KeyRuntimeData, std::shared_ptr<const IPaintRuntimeData>(picture));
    bag->Set(LV_WindowParam::KeyPicName, std::string(kPic));
    window = dynamic_cast<PanelGame*>(UIManager::Instance()->ShowWindow("PanelGame", true, bag));
    if (!window) return ::testing::AssertionFailure() << "no game HUD";
    return driver->WaitShown("PanelGame");
  }

  // Only Success changes the picture, and it does so before the event, so listeners find the room
  // already painted. The group's finish event follows the room's event and is raised only when
  // Paint reports the last room. With the default rooms, group 4 finishes on its first call and
  // group 2 on its second.
  void PaintRoom(int groupId, PaintResultType result = PaintResultType::Success) {
    bool finished = false;
    if (result == PaintResultType::Success) finished = picture->Paint(groupId);
    RaiseEvent(GameResponse::Paint::onPaintRoom, [&](PaintRoomArgs& a) {
      a.result = result;
      a.groupID = groupId;
      a.picNameID = kPic;
      a.runtimeData = picture;
    });
    if (finished)
      RaiseEvent(GameResponse::Paint::onFinishRoomGroup, [&](FinishRoomGroupArgs& a) { a.groupID = groupId; });
  }
  // A failure here ends only this helper, not the test that called it.
  void Frames(int n) { ASSERT_TRUE(driver->WaitFrames(n)); }
  // The driver's path of an object of the window: the window's name, then each name down to it.
  std::string PathOf(const engine::Component* c) const {
    // Names are put in front while climbing from the object to the window, giving for instance
    // /PanelGame/Bar/Btn. The leading slash is cut off at the end.
    std::string path;
    for (const engine::Transform* t = c->transform(); t; t = t->parent()) {
      path = "/" + t->sceneObject()->name() + path;
      if (t->sceneObject() == window->sceneObject()) break;
    }
    return path.substr(1);
  }
  PopVideoController& offer() { return *window->m_PopVideoController.Get(); }
  PaintRoomTool& bucket() { return *window->m_paintRoomTool.Get(); }
  // Group ids start at 1 and items at 0, so group 1 is the first item. An id of 0 or one beyond
  // the last group is out of range.
  GameScrollViewItem& item(int groupId) { return *window->items()[static_cast<std::size_t>(groupId - 1)].Get(); }

  static constexpr const char* kPic = "pic_fixture";
  testing_support::AppRun run;
  std::unique_ptr<testing_support::UiTestDriver> driver;
  std::shared_ptr<FixturePicture> picture;
  PanelGame* window = nullptr;
};

}  // namespace panel_game_test
