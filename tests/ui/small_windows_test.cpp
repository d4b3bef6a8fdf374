#include <gtest/gtest.h>

#include <string>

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

// Each small window opens from the real start-up road by its class name and is drawn for a look.
TEST(SmallWindowsTest, OpenFromTheirTemplatesAndAreDrawn) {
  AppRun run{"SmallWindowsTest"};
  ASSERT_TRUE(run.Start());
  UiTestDriver driver(run);
  const WindowCase cases[] = {{"LVWindow_SoundSelect", "paint_ui"}, {"LVWindow_ActivityCheck", "devtools"}};
  for (const WindowCase& c : cases) {
    SCOPED_TRACE(c.className);
    UIManager* mgr = UIManager::Instance();
    ASSERT_NE(mgr, nullptr);
    ASSERT_NE(mgr->ShowWindow(c.className), nullptr);
    ASSERT_TRUE(driver.WaitShown(c.className));
    ASSERT_TRUE(driver.WaitFrames(40));  // the popup animation ends
    ASSERT_TRUE(driver.Screenshot(std::string("./screenshots/") + c.family + "/" + c.className + ".png"));
    mgr->HideWindow(c.className, false);
    ASSERT_TRUE(driver.WaitHidden(c.className));
  }
  EXPECT_NE(UIWindowClassRegistry::Find("MainEntry"), nullptr);
  EXPECT_TRUE(run.Errors().empty()) << run.Errors().front();
}

// The music popup: trying an item frames it; confirming an unchanged choice raises nothing; choosing the first item
// and confirming reports the mute.
TEST(SmallWindowsTest, SoundSelectConfirmReportsOnlyAChange) {
  AppRun run{"SoundSelectConfirm"};
  ASSERT_TRUE(run.Start());
  UiTestDriver driver(run);
  UIManager* mgr = UIManager::Instance();
  ASSERT_NE(mgr, nullptr);
  int events = 0;
  bool mute = false;
  int chosen = -1;
  auto token = UIAction::onMusicChange.Add([&](std::shared_ptr<MusicChangedArgs> a) {
    ++events;
    mute = a->isGameMusicMute;
    chosen = a->choosingMusicIndex;
  });
  const std::string root = "LVWindow_SoundSelect/Root/Bg/";
  ASSERT_NE(mgr->ShowWindow("LVWindow_SoundSelect"), nullptr);
  ASSERT_TRUE(driver.WaitShown("LVWindow_SoundSelect"));
  ASSERT_TRUE(driver.WaitFrames(40));
  ASSERT_TRUE(driver.Tap(root + "ConfirmBtn"));
  ASSERT_TRUE(driver.WaitHidden("LVWindow_SoundSelect"));
  EXPECT_EQ(events, 0);

  ASSERT_NE(mgr->ShowWindow("LVWindow_SoundSelect"), nullptr);
  ASSERT_TRUE(driver.WaitShown("LVWindow_SoundSelect"));
  ASSERT_TRUE(driver.WaitFrames(40));
  ASSERT_TRUE(driver.Tap(root + "ItemsRoot/Item2"));
  ASSERT_TRUE(driver.Find(root + "ItemsRoot/Item2/SelectFrame"));
  ASSERT_TRUE(driver.Tap(root + "ItemsRoot/Item0"));
  ASSERT_TRUE(driver.Tap(root + "ConfirmBtn"));
  ASSERT_TRUE(driver.WaitHidden("LVWindow_SoundSelect"));
  UIAction::onMusicChange.Remove(token);
  EXPECT_EQ(events, 1);
  EXPECT_EQ(chosen, 0);
  EXPECT_TRUE(mute);
}

}  // namespace
