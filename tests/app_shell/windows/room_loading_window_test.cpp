#include <gtest/gtest.h>

#include <string>

#include "app_shell/windows/Panel_CommonLoading.h"
#include "loading_windows_support.h"

namespace {

class RoomLoadingTest : public loading_test::StartedApp {
 protected:
  void TearDown() override {
    Panel_CommonLoading::OnLoadingHided = nullptr;
    Panel_CommonLoading::OnPercent2Full = nullptr;
  }

  // The room manager's opening: its continuation first, then the window without parameters.
  Panel_CommonLoading* OpenWithContinuation(int* continued) {
    Panel_CommonLoading::OnLoadingHided = [continued] { ++*continued; };
    auto* w = Show<Panel_CommonLoading>("Panel_CommonLoading");
    EXPECT_NE(w, nullptr);
    EXPECT_TRUE(driver->WaitShown("Panel_CommonLoading"));
    return w;
  }

  // Frames until the continuation ran (-1 when not within the bound).
  int FramesUntil(const int* continued, int bound) {
    for (int f = 1; f <= bound; ++f) {
      EXPECT_TRUE(driver->WaitFrames(1));
      if (*continued > 0) return f;
    }
    return -1;
  }
};

// The scene done at once: the bar still climbs 0 to 100 at 75 points a second (80 frames, within one) before the
// window hides and the continuation runs, once; both callbacks are cleared afterwards.
TEST_F(RoomLoadingTest, DoneAtOnceStillRunsTheBarToFullThenHidesAndContinuesOnce) {
  int continued = 0;
  Panel_CommonLoading* w = OpenWithContinuation(&continued);
  ASSERT_NE(w, nullptr);
  EXPECT_FALSE(loading_test::IsShownPart(w->btn_back.Get()));
  EXPECT_EQ(w->targetProgress(), Panel_CommonLoading::kOwnTarget);
  ASSERT_TRUE(Panel_CommonLoading::OnPercent2Full);
  Panel_CommonLoading::OnPercent2Full();
  const int frames = FramesUntil(&continued, 200);
  EXPECT_GE(frames, 79);
  EXPECT_LE(frames, 81);
  ASSERT_TRUE(driver->WaitHidden("Panel_CommonLoading"));
  ASSERT_TRUE(driver->WaitFrames(10));
  EXPECT_EQ(continued, 1);
  EXPECT_FALSE(Panel_CommonLoading::OnLoadingHided) << "cleared after use";
  EXPECT_FALSE(Panel_CommonLoading::OnPercent2Full) << "removed at hide";
}

// Without the report the bar waits at 90; the back key does nothing. Two loads in a row each start at 0 and each
// runs the continuation set last.
TEST_F(RoomLoadingTest, TheBarWaitsAtNinetyAndEachLoadStartsAgain) {
  int first = 0, second = 0;
  Panel_CommonLoading* w = OpenWithContinuation(&first);
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(driver->WaitFrames(120));
  EXPECT_FLOAT_EQ(w->currentProgress(), 90.f);
  ASSERT_TRUE(driver->Back());
  ASSERT_TRUE(driver->WaitFrames(5));
  EXPECT_TRUE(mgr->IsShown("Panel_CommonLoading"));
  Panel_CommonLoading::OnPercent2Full();
  ASSERT_TRUE(driver->WaitHidden("Panel_CommonLoading", UiTimeout::Frames(30)));
  ASSERT_TRUE(driver->WaitFrames(5));
  EXPECT_EQ(first, 1);

  Panel_CommonLoading* again = OpenWithContinuation(&second);
  ASSERT_EQ(again, w) << "the window object serves every load";
  EXPECT_LT(w->currentProgress(), 5.f);
  Panel_CommonLoading::OnPercent2Full();
  EXPECT_GT(FramesUntil(&second, 200), 0);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
}

// A scene that never reports: after the time-out the window logs the failure, fills, hides and continues, so the app
// never waits for ever.
TEST_F(RoomLoadingTest, ASceneThatNeverReportsEndsAfterTheTimeOut) {
  int continued = 0;
  ASSERT_NE(OpenWithContinuation(&continued), nullptr);
  const int timeoutFrames =
      static_cast<int>(Panel_CommonLoading::kSceneTimeoutSeconds * loading_test::kFramesPerSecond);
  ASSERT_TRUE(driver->WaitFrames(timeoutFrames - 5));
  EXPECT_EQ(continued, 0);
  EXPECT_TRUE(run.Errors().empty());
  EXPECT_GT(FramesUntil(&continued, 40), 0);
  ASSERT_EQ(run.Errors().size(), 1u);
  EXPECT_NE(run.Errors().front().find("Panel_CommonLoading: the room scene reported no end"), std::string::npos);
}

}  // namespace
