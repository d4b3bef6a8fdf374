#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app_shell/MainListener.h"
#include "app_shell/windows/Panel_PreLoading.h"
#include "app_shell/windows/Panel_PreLoading_New.h"
#include "content/configuration/ServerConfig.h"
#include "framework/GamePrefs.h"
#include "framework/GlobalData.h"
#include "framework/hubs/GameResponse.h"
#include "framework/hubs/UIAction.h"
#include "framework/hubs/UIBridge.h"
#include "loading_windows_support.h"

namespace {

using loading_test::IsShownPart;

// The start-up manager's reports, as the data load raises them.
void ReportDataProgress(float p) { GameResponse::Load::onInitDataLoadProgress.Raise(InitDataLoadProgressArgs{p}); }
void ReportDataLoaded() { RaiseEvent(GameResponse::Common::onDataInitFinish); }
void ReportPictureProgress(float p) {
  GameResponse::Load::onImageDataLoadProgress.Raise(ImageDataLoadProgressArgs{false, false, p});
}
void ReportPaintPhase(PaintInitProcessArgs::ProcessPhase phase) {
  RaiseEvent(GameResponse::Paint::onPaintInitProcess, [&](PaintInitProcessArgs& a) { a.phase = phase; });
}
void ReportPaintReady(const std::string& pic) {
  RaiseEvent(GameResponse::Paint::onPaintInitFinish, [&](PaintInitFinishArgs& a) { a.picNameID = pic; });
}

class StartupWindowTest : public loading_test::StartedApp {
 protected:
  void SetUp() override {
    StartedApp::SetUp();
    recoveryToken = UIAction::onEnterGameByRecovery.Add(
        [this](std::shared_ptr<EnterGameByRecoveryArgs> a) { recoveries.push_back(a->picName); });
    paintToken = UIBridge::onLoadPaintPictureFinished.Add(
        [this](std::shared_ptr<LoadPaintPictureFinishedArgs> a) { paintRequests.push_back(a->picName); });
  }
  void TearDown() override {
    UIAction::onEnterGameByRecovery.Remove(recoveryToken);
    UIBridge::onLoadPaintPictureFinished.Remove(paintToken);
  }

  // The remote resume switch on and a picture left unfinished at the last quit.
  void LeaveUnfinishedPictureWithResumeOn(const std::string& pic) {
    GamePrefs::SetString(SpecialConfig::kPrefsKey, R"({"resume": "1"})");
    ServerConfig::ResetInstanceForTests();
    ServerConfig::Instance();
    GlobalData::setLastPaintingPicNameID_OnQuit(pic);
  }

  Panel_PreLoading_New* OpenStartupWindow() {
    auto* w = Show<Panel_PreLoading_New>("Panel_PreLoading_New");
    EXPECT_NE(w, nullptr);
    EXPECT_TRUE(driver->WaitShown("Panel_PreLoading_New"));
    return w;
  }

  // Frames until the main window is shown (-1 when not within the bound).
  int FramesUntilMainWindow(int bound) {
    for (int f = 1; f <= bound; ++f) {
      EXPECT_TRUE(driver->WaitFrames(1));
      if (mgr->IsShown("GameMainWindow")) return f;
    }
    return -1;
  }

  std::vector<std::string> recoveries, paintRequests;
  engine::Delegate<std::shared_ptr<EnterGameByRecoveryArgs>>::Token recoveryToken{};
  engine::Delegate<std::shared_ptr<LoadPaintPictureFinishedArgs>>::Token paintToken{};
};

// Without a picture to resume: 30 at once, a lower report holds the bar, the data's end preloads the main windows,
// and the bar's arrival at 100 (75 points a second) opens the main window and destroys the start-up window.
TEST_F(StartupWindowTest, WithoutResumeTheBarRunsToFullThenTheMainWindowOpens) {
  Panel_PreLoading_New* w = OpenStartupWindow();
  ASSERT_NE(w, nullptr);
  EXPECT_FALSE(w->isResume());
  EXPECT_EQ(w->maxTargetProgress(), 100.f);
  EXPECT_EQ(w->targetProgress(), Panel_PreLoading_New::kFirstTarget);
  ASSERT_TRUE(driver->WaitFrames(30));
  EXPECT_FLOAT_EQ(w->progress(), 30.f) << "24 frames reach 30, then it waits";
  EXPECT_EQ(w->lb_percent->text(), "30%");

  ReportDataProgress(0.2f);  // target 20: below the bar
  ASSERT_TRUE(driver->WaitFrames(5));
  EXPECT_FLOAT_EQ(w->progress(), 30.f) << "the bar never goes back";

  ReportDataProgress(1.f);
  ReportDataLoaded();
  EXPECT_NE(mgr->FindWindow("GameMainWindow"), nullptr) << "preloaded";
  EXPECT_NE(mgr->FindWindow("Panel_DailyCoin"), nullptr) << "preloaded";
  EXPECT_FALSE(mgr->IsShown("GameMainWindow"));
  // 70 points at 1.25 a frame: 56 frames, within one.
  EXPECT_NEAR(FramesUntilMainWindow(200), 56, 1);
  ASSERT_TRUE(driver->WaitFrames(1));
  EXPECT_EQ(mgr->FindWindow("Panel_PreLoading_New"), nullptr) << "the start-up window destroys itself";
  EXPECT_TRUE(recoveries.empty());
  EXPECT_TRUE(paintRequests.empty());
}

// The data load reports its end before the bar is there: the window waits for the bar.
TEST_F(StartupWindowTest, DataLoadedEarlyWaitsForTheBar) {
  Panel_PreLoading_New* w = OpenStartupWindow();
  ASSERT_NE(w, nullptr);
  ReportDataProgress(1.f);
  ReportDataLoaded();
  // 0 to 100 at 75 points a second: 80 frames at 60 fps, within one (the show itself took a frame).
  const int frames = FramesUntilMainWindow(200);
  EXPECT_GE(frames, 78);
  EXPECT_LE(frames, 81);
}

// Resume: the first stretch ends at 70 until the data is loaded, then the recovery is asked for exactly once, the
// picture's load moves the bar in 70..90 and its readiness to 100; the paint screen is asked for, not the main window.
TEST_F(StartupWindowTest, ResumeStopsAtSeventyAsksForTheRecoveryOnceAndHandsThePictureOver) {
  LeaveUnfinishedPictureWithResumeOn("pic_resume");
  Panel_PreLoading_New* w = OpenStartupWindow();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->isResume());
  EXPECT_EQ(w->maxTargetProgress(), 70.f);
  ReportDataProgress(1.f);
  EXPECT_FLOAT_EQ(w->targetProgress(), 70.f);
  ASSERT_TRUE(driver->WaitFrames(90));
  EXPECT_FLOAT_EQ(w->progress(), 70.f);
  EXPECT_TRUE(recoveries.empty()) << "not before the data is loaded";

  ReportDataLoaded();
  ASSERT_TRUE(driver->WaitFrames(3));
  EXPECT_EQ(recoveries, std::vector<std::string>{"pic_resume"});
  EXPECT_EQ(w->maxTargetProgress(), 100.f);
  ReportPaintPhase(PaintInitProcessArgs::ProcessPhase::LoadImageData);
  ReportPictureProgress(0.5f);
  EXPECT_FLOAT_EQ(w->targetProgress(), 80.f);
  ASSERT_TRUE(driver->WaitFrames(30));
  EXPECT_FLOAT_EQ(w->progress(), 80.f);
  EXPECT_EQ(recoveries.size(), 1u) << "exactly once";

  ReportPaintPhase(PaintInitProcessArgs::ProcessPhase::ProcessTexture);
  ReportPaintReady("pic_resume");
  ASSERT_TRUE(run.PumpUntil([&] { return !paintRequests.empty(); }, 60));
  EXPECT_EQ(paintRequests, std::vector<std::string>{"pic_resume"});
  ASSERT_TRUE(driver->WaitFrames(2));
  EXPECT_FALSE(mgr->IsShown("GameMainWindow"));
  EXPECT_EQ(mgr->FindWindow("Panel_PreLoading_New"), nullptr);
  EXPECT_EQ(recoveries.size(), 1u);
}

// A failed recovery drops the picture: the bar runs to 100 and the main window opens, with no paint request.
TEST_F(StartupWindowTest, AFailedResumeEndsOnTheMainWindow) {
  LeaveUnfinishedPictureWithResumeOn("pic_broken");
  Panel_PreLoading_New* w = OpenStartupWindow();
  ASSERT_NE(w, nullptr);
  ReportDataProgress(1.f);
  ReportDataLoaded();
  ASSERT_TRUE(run.PumpUntil([&] { return !recoveries.empty(); }, 120));
  ReportPaintPhase(PaintInitProcessArgs::ProcessPhase::LoadImageDataFailed);
  EXPECT_FALSE(w->isResume());
  EXPECT_GT(FramesUntilMainWindow(60), 0);
  EXPECT_TRUE(paintRequests.empty());
  EXPECT_EQ(recoveries.size(), 1u);
}

// The slow-network tip shows 5 s (300 frames) after the window appeared, within a frame.
TEST_F(StartupWindowTest, TheSlowNetworkTipShowsAfterFiveSeconds) {
  Panel_PreLoading_New* w = OpenStartupWindow();
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(driver->WaitFrames(298));
  EXPECT_FALSE(IsShownPart(w->lb_networkTip.Get()));
  ASSERT_TRUE(driver->WaitFrames(4));
  EXPECT_TRUE(IsShownPart(w->lb_networkTip.Get()));
  EXPECT_EQ(w->lb_networkTip->text(), "Slow connection !");
}

// The earlier start-up window, which no flow opens, still covers a load and ends on the main window.
TEST_F(StartupWindowTest, TheEarlierStartupWindowEndsOnTheMainWindow) {
  auto* w = Show<Panel_PreLoading>("Panel_PreLoading");
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(driver->WaitShown("Panel_PreLoading"));
  EXPECT_EQ(w->firstProgress(), 100.f);
  ReportDataProgress(0.5f);
  ASSERT_TRUE(driver->WaitFrames(50));
  EXPECT_FLOAT_EQ(w->currentProgress(), 50.f);
  EXPECT_EQ(w->petcentText->text(), "50%");
  ReportDataProgress(1.f);
  ReportDataLoaded();
  EXPECT_GT(FramesUntilMainWindow(80), 0);
  ASSERT_TRUE(driver->WaitFrames(1));
  EXPECT_EQ(mgr->FindWindow("Panel_PreLoading"), nullptr);
}

}  // namespace
