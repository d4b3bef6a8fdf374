#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "framework/hubs/GameResponse.h"
#include "loading_windows_support.h"

namespace {

struct ShotCase {
  const char* className;
  const char* family;
  bool withPicture;           // opened with a "picName"
  int frames;                 // frames before the shot (popups: their animation)
  bool loadUnderWay = false;  // a picture load reports its start and half its download first
};

// Every window of this piece (and the least forms it opens) from its template, drawn for a look.
TEST(LoadingWindowsScreenshotTest, EachWindowOpensFromItsTemplateAndIsDrawn) {
  if (!std::filesystem::is_directory("./assets/resources")) GTEST_SKIP() << "the app package is not built here";
  const ShotCase cases[] = {
      {"Panel_Loading", "app_shell", true, 60, true},  {"Panel_loadFaild", "app_shell", false, 40},
      {"Panel_CommonLoading", "app_shell", false, 50}, {"Panel_PreLoading", "app_shell", false, 10},
      {"Panel_InitView", "app_shell", false, 10},      {"Panel_DailyCoin", "home", false, 10},
  };
  for (const ShotCase& c : cases) {
    SCOPED_TRACE(c.className);
    testing_support::AppRun run{std::string("LoadingShots_") + c.className};
    ASSERT_TRUE(run.Start());
    ASSERT_TRUE(run.PumpUntilDataLoaded());  // the start-up window has given way
    testing_support::UiTestDriver driver(run);
    UIManager* mgr = UIManager::Instance();
    ASSERT_NE(mgr, nullptr);
    loading_test::AddWhiteBackdrop();
    ASSERT_NE(mgr->ShowWindow(c.className, true, c.withPicture ? loading_test::PicParam("pic_shot") : nullptr),
              nullptr);
    ASSERT_TRUE(driver.WaitShown(c.className));
    if (c.loadUnderWay) {
      GameResponse::Load::onImageDataLoadProgress.Raise(ImageDataLoadProgressArgs{true, true, 0.f});
      GameResponse::Load::onImageDataLoadProgress.Raise(ImageDataLoadProgressArgs{true, false, 0.5f});
    }
    ASSERT_TRUE(driver.WaitFrames(c.frames));
    ASSERT_TRUE(driver.Screenshot(std::string("./screenshots/") + c.family + "/" + c.className + ".png"));
    EXPECT_TRUE(run.Errors().empty()) << run.Errors().front();
  }
}

}  // namespace
