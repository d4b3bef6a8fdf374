#include <gtest/gtest.h>

#include <filesystem>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "support/app_run.h"
#include "support/ui_test_driver.h"
#include "framework/hubs/UIAction.h"
#include "ui/UIManager.h"
#include "ui/UIWindowClassRegistry.h"

namespace {

using testing_support::AppRun;
using testing_support::UiTestDriver;

struct WindowCase {
  const char* className;
  const char* family;
};

// Each small window opens from the real start-up road by its class name and is drawn for a look. The UI camera
// clears depth only (it draws over the scene), so an empty scene gets a camera that clears to white: without it a
// shot would keep the pixels of the one before.
TEST(SmallWindowsTest, OpenFromTheirTemplatesAndAreDrawn) {
  if (!std::filesystem::is_directory("./assets/resources")) GTEST_SKIP() << "the app package is not built here";
  const WindowCase cases[] = {{"LVWindow_SoundSelect", "paint_ui"}, {"LVWindow_ActivityCheck", "devtools"}};
  for (const WindowCase& c : cases) {
    SCOPED_TRACE(c.className);
    AppRun run{std::string("SmallWindows_") + c.className};
    ASSERT_TRUE(run.Start());
    ASSERT_TRUE(run.PumpUntilDataLoaded());  // the start-up window has given way
    UiTestDriver driver(run);
    UIManager* mgr = UIManager::Instance();
    ASSERT_NE(mgr, nullptr);
    engine::SceneObject* backdrop = engine::SceneObject::Create("Backdrop");
    auto* camera = backdrop->AddComponent<engine::Camera>();
    camera->depth = -1;
    camera->cullingMask = 0;
    camera->backgroundColor = engine::Color::White();
    ASSERT_NE(mgr->ShowWindow(c.className), nullptr);
    ASSERT_TRUE(driver.WaitShown(c.className));
    ASSERT_TRUE(driver.WaitFrames(40));  // the popup animation ends
    ASSERT_TRUE(driver.Screenshot(std::string("./screenshots/") + c.family + "/" + c.className + ".png"));
    mgr->HideWindow(c.className, false);
    ASSERT_TRUE(driver.WaitHidden(c.className));
    EXPECT_NE(UIWindowClassRegistry::Find("MainEntry"), nullptr);
    EXPECT_TRUE(run.Errors().empty()) << run.Errors().front();
  }
}

// The music popup: trying an item frames it; confirming an unchanged choice raises nothing; a changed choice is
// reported, the first item ("no music") with the mute flag.
TEST(SmallWindowsTest, SoundSelectConfirmReportsOnlyAChange) {
  AppRun run{"SoundSelectConfirm"};
  ASSERT_TRUE(run.Start());
  UiTestDriver driver(run);
  UIManager* mgr = UIManager::Instance();
  ASSERT_NE(mgr, nullptr);
  std::vector<std::pair<int, bool>> events;
  auto token = UIAction::onMusicChange.Add(
      [&](std::shared_ptr<MusicChangedArgs> a) { events.emplace_back(a->choosingMusicIndex, a->isGameMusicMute); });
  const std::string root = "LVWindow_SoundSelect/Root/Bg/";
  struct Step {
    std::vector<int> taps;  // items tried before confirming
    std::vector<std::pair<int, bool>> eventsAfter;
  };
  const Step steps[] = {
      {{}, {}},
      {{2}, {{2, false}}},
      {{1, 2}, {{2, false}}},  // back to the music it started with: nothing changed
      {{0}, {{2, false}, {0, true}}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(testing::Message() << "step with " << step.taps.size() << " taps");
    ASSERT_NE(mgr->ShowWindow("LVWindow_SoundSelect"), nullptr);
    ASSERT_TRUE(driver.WaitShown("LVWindow_SoundSelect"));
    ASSERT_TRUE(driver.WaitFrames(40));  // the popup animation ends (the window is locked until then)
    for (int item : step.taps) {
      const std::string path = root + "ItemsRoot/Item" + std::to_string(item);
      ASSERT_TRUE(driver.Tap(path));
      EXPECT_TRUE(driver.Find(path + "/SelectFrame"));
    }
    ASSERT_TRUE(driver.Tap(root + "ConfirmBtn"));
    ASSERT_TRUE(driver.WaitHidden("LVWindow_SoundSelect"));
    ASSERT_TRUE(driver.WaitFrames(40));  // the exit animation ends (a show is refused while it runs)
    EXPECT_EQ(events, step.eventsAfter);
  }
  UIAction::onMusicChange.Remove(token);
}

}  // namespace
