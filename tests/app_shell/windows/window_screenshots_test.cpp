#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "app_shell/windows/Panel_NoAdCountDownNotice.h"
#include "popup_run.h"
#include "ui/UIManager.h"

namespace {

struct ShotCase {
  const char* className;
  const char* file;
  std::function<bool(testing_support::UiTestDriver&)> before;  // taps before the shot
  std::function<void(LV_AWindow&)> setUp = nullptr;            // right after the show
};

// Each window of the app shell opens from its template on the real start-up road and is drawn for a look, with
// no error logged; a few also after the taps that change what they show.
TEST(AppShellWindowScreenshotsTest, EachWindowOpensAndIsDrawn) {
  if (!std::filesystem::is_directory("./assets/resources")) GTEST_SKIP() << "the app package is not built here";
  const ShotCase cases[] = {
      {"Panel_GameSetting", "Panel_GameSetting", nullptr},
      {"Panel_GameSetting", "Panel_GameSetting_Tip",
       [](testing_support::UiTestDriver& d) { return bool(d.Tap("Panel_GameSetting/bg/tipBtn")); }},
      {"Panel_GDPR", "Panel_GDPR", nullptr},
      {"LV_WindowComment", "LV_WindowComment", nullptr},
      {"LV_WindowComment", "LV_WindowComment_Stars",
       [](testing_support::UiTestDriver& d) {
         return d.Tap("LV_WindowComment/bg/starGroup/Star3") && d.WaitFrames(40);
       }},
      {"LV_WindowCommentTip", "LV_WindowCommentTip", nullptr},
      {"LV_WindowNoAdTip", "LV_WindowNoAdTip", nullptr},
      // Fault injected: no video loads, so the count is still running at the shot.
      {"Panel_NoAdCountDownNotice", "Panel_NoAdCountDownNotice", nullptr,
       [](LV_AWindow& w) {
         dynamic_cast<Panel_NoAdCountDownNotice&>(w).countDown().canWatchVideo = [](bool) { return false; };
       }},
  };
  for (const ShotCase& c : cases) {
    SCOPED_TRACE(c.file);
    PopupRun popup{std::string("AppShellShot_") + c.file};
    ASSERT_TRUE(popup.Start(popup.Options()));
    UIManager* mgr = UIManager::Instance();
    LV_AWindow* w = mgr->ShowWindow(c.className);
    ASSERT_NE(w, nullptr);
    if (c.setUp) c.setUp(*w);
    auto& driver = *popup.driver;
    ASSERT_TRUE(driver.WaitShown(c.className));
    ASSERT_TRUE(driver.WaitFrames(40));  // the popup animation ends
    if (c.before) {
      ASSERT_TRUE(c.before(driver));
    }
    ASSERT_TRUE(driver.Screenshot(std::string("./screenshots/app_shell/") + c.file + ".png"));
    EXPECT_TRUE(popup.run.Errors().empty()) << popup.run.Errors().front();
  }
}

}  // namespace
