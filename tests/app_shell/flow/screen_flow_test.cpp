// The screen flow end to end: the real app started headless through its root (data, game manager, flow controller,
// paint manager, simulated ads), driven by the UI driver as a player would, with the windows the window manager
// shows recorded in order.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ads_analytics/EventMgr.h"
#include "app_shell/UILogicController.h"
#include "engine/core/scoped_connection.h"
#include "framework/GameStatus.h"
#include "framework/hubs/UIBridge.h"
#include "support/app_run.h"
#include "support/ui_test_driver.h"
#include "ui/LV_AWindow.h"
#include "ui/UIManager.h"

namespace {

using Strings = std::vector<std::string>;
constexpr const char* kPicture = "animal_pig_3";
constexpr const char* kUnknownPicture = "no_such_picture_42";

bool HavePackage() { return std::filesystem::is_directory("./assets/resources"); }

class ScreenFlowTest : public ::testing::Test {
 protected:
  ScreenFlowTest() : run(std::string("Flow_") + ::testing::UnitTest::GetInstance()->current_test_info()->name()) {}

  void SetUp() override {
    if (!HavePackage()) GTEST_SKIP() << "the app package is not built here";
    AppRootOptions o = run.Options();
    o.screenWidth = 1080;
    o.screenHeight = 1920;
    o.withPaintWorkers = true;
    ASSERT_TRUE(run.Start(o));
    windows = UIManager::InstanceNotAutoCreate();
    ASSERT_NE(windows, nullptr);
    // The start-up window may already be up: the load begins with the start.
    if (windows->IsShown("Panel_PreLoading_New")) shown.push_back("Panel_PreLoading_New");
    recording = windows->onWindowShowImmediate.Connect([this](LV_AWindow& w) { shown.push_back(w.className()); });
    driver = std::make_unique<testing_support::UiTestDriver>(run);
  }

  // As a gallery cell's tap does: the image-start analytics (which starts the painting clock), then the click.
  void ClickPicture(const std::string& pic) {
    EventMgr::SendImageStart(pic, "work");
    RaiseEvent(UIBridge::onPictureItemClick, [&](PictureItemClickArgs& a) {
      a.picName = pic;
      a.viewType = PicViewType::Gallery;
    });
  }

  testing_support::AppRun run;
  UIManager* windows = nullptr;
  Strings shown;
  engine::ScopedConnection recording;
  std::unique_ptr<testing_support::UiTestDriver> driver;
};

TEST_F(ScreenFlowTest, ColdStartGoesFromTheStartUpWindowToTheMainWindow) {
  ASSERT_TRUE(driver->WaitShown("Panel_PreLoading_New"));
  ASSERT_TRUE(driver->WaitFrames(10));
  ASSERT_TRUE(driver->Screenshot("./screenshots/app_shell/Panel_PreLoading_New.png"));
  ASSERT_TRUE(driver->WaitShown("GameMainWindow", UiTimeout::Frames(600)));
  ASSERT_TRUE(driver->WaitFrames(30));
  ASSERT_TRUE(driver->Screenshot("./screenshots/home/GameMainWindow_after_start.png"));
  ASSERT_TRUE(run.PumpUntil([&] { return windows->FindWindow("Panel_PreLoading_New") == nullptr; }, 30))
      << "the start-up window destroys itself";
  EXPECT_EQ(GameStatus::state, GameState::Idle);
  ASSERT_GE(shown.size(), 2u);
  EXPECT_EQ(shown.front(), "Panel_PreLoading_New");
  EXPECT_EQ(shown.back(), "GameMainWindow");
  EXPECT_TRUE(run.Errors().empty()) << run.Errors().front();
}

// A fresh picture from the gallery: the loading window, the picture processed, the paint screen; back returns to the
// main window and the app is idle again.
TEST_F(ScreenFlowTest, EnterAPictureLoadPaintAndGoBack) {
  ASSERT_TRUE(run.PumpUntilDataLoaded());
  shown.clear();
  ClickPicture(kPicture);
  ASSERT_TRUE(driver->WaitShown("Panel_Loading"));
  ASSERT_TRUE(driver->WaitShown("Panel_PaintView_Third", UiTimeout::Frames(1200)));
  ASSERT_TRUE(run.PumpUntil([] { return GameStatus::state == GameState::Painting; }, 600));
  ASSERT_TRUE(driver->WaitHidden("Panel_Loading", UiTimeout::Frames(120)));
  ASSERT_TRUE(driver->Tap("Panel_PaintView_Third/TopBar/BtnBack"));
  ASSERT_TRUE(driver->WaitShown("GameMainWindow"));
  ASSERT_TRUE(run.PumpUntil([] { return GameStatus::state == GameState::Idle; }, 120));
  EXPECT_FALSE(windows->IsShown("Panel_PaintView_Third"));
  EXPECT_EQ(shown, (Strings{"Panel_Loading", "Panel_PaintView_Third", "GameMainWindow"}));
  EXPECT_TRUE(run.Errors().empty()) << run.Errors().front();
}

// A picture that cannot load: the popup offers a retry, which enters the same picture again through a new loading
// window; the app returns to idle each time.
TEST_F(ScreenFlowTest, ALoadFailureOffersARetryOfTheSamePicture) {
  ASSERT_TRUE(run.PumpUntilDataLoaded());
  shown.clear();
  ClickPicture(kUnknownPicture);
  ASSERT_TRUE(driver->WaitShown("Panel_loadFaild"));
  EXPECT_EQ(GameStatus::state, GameState::Idle);
  ASSERT_TRUE(driver->WaitFrames(40));  // the popup's entrance is over: it takes taps
  shown.clear();
  ASSERT_TRUE(driver->Tap("Panel_loadFaild/bg/tryAgainBtn"));
  ASSERT_TRUE(driver->WaitShown("Panel_loadFaild"));
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.front(), "Panel_Loading") << "the retry goes through a new loading window";
  EXPECT_EQ(GameStatus::state, GameState::Idle);
}

}  // namespace
