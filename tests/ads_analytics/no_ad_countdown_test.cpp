/*
 * Drives the no-ad popup's countdown by hand, with callbacks that answer from fixture fields and
 * count their calls. Opening takes OnBeforeShow and then OnAfterShow; after that Advance feeds in
 * time, and each full tick asks canWatchVideo whether a video is ready. A yes hides the window and
 * starts the video, while a countdown that runs out changes the normal view for the continue view,
 * from which it can be started again.
 */
#include <gtest/gtest.h>

#include "ads_analytics/NoAdCountDown.h"

namespace {

// The popup's logic on a 1/60 s frame: ticks come every 0.03 s of scaled time.
class NoAdCountDownTest : public ::testing::Test {
 protected:
  void SetUp() override {
    n.canWatchVideo = [this](bool counted) {
      checks++;
      if (counted) countedChecks++;
      return ready;
    };
    n.countDownTime = [this] { return length; };
    n.hideWindow = [this] { hides++; };
    n.onAdReadyToWatch = [this] { starts++; };
  }
  void Open() {
    n.OnBeforeShow();
    n.OnAfterShow();
  }
  // Frames of 0.03 s each give exactly one tick per frame.
  void Ticks(int k) {
    for (int i = 0; i < k; ++i) n.Advance(NoAdCountDown::kTick);
  }
  NoAdCountDown n;
  bool ready = false;
  float length = 10;
  int hides = 0, starts = 0, checks = 0, countedChecks = 0;
};

TEST_F(NoAdCountDownTest, CountsDownToTheContinueViewWithoutAVideo) {
  n.OnBeforeShow();
  EXPECT_EQ(n.countDownText(), "10");
  EXPECT_TRUE(n.normalShown());
  n.OnAfterShow();
  Ticks(1);
  EXPECT_EQ(n.countDownText(), "9");
  // 9.97 s are left: the text shows the whole seconds, 9, and the fill the fraction of the current
  // second, 0.97. A share of the full length would be 0.997.
  EXPECT_NEAR(n.fillAmount(), 0.97f, 1e-3);
  Ticks(332);
  EXPECT_TRUE(n.counting()) << "333 ticks leave a hundredth of a second";
  Ticks(1);
  EXPECT_FALSE(n.counting());
  EXPECT_EQ(n.ticks(), 334);
  EXPECT_TRUE(n.continueShown());
  EXPECT_FALSE(n.normalShown());
  EXPECT_EQ(n.countDownText(), "0");
  EXPECT_EQ(hides + starts, 0);
}

TEST_F(NoAdCountDownTest, AVideoBecomingReadyClosesWithinOneTickAndStartsOnce) {
  Open();
  Ticks(50);
  ready = true;
  Ticks(1);
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(hides, 1);
  Ticks(50);
  EXPECT_EQ(starts, 1);
}

TEST_F(NoAdCountDownTest, NoCheckBeforeTheFirstTickAndShortFramesGather) {
  ready = true;  // e.g. the player holds an ad token
  Open();
  EXPECT_EQ(starts, 0);
  // 1/60 s is about 0.0167 s, below the 0.03 s tick; the second frame brings the sum to 0.0333 s.
  n.Advance(1.0f / 60);
  EXPECT_EQ(starts, 0) << "one 60 Hz frame is short of a tick";
  n.Advance(1.0f / 60);
  EXPECT_EQ(starts, 1);
}

TEST_F(NoAdCountDownTest, ContinueRestartsAndCloseStopsWithoutCalling) {
  Open();
  Ticks(400);
  ASSERT_TRUE(n.continueShown());
  n.OnClickContinue();
  EXPECT_TRUE(n.normalShown());
  EXPECT_EQ(n.countDownText(), "10");
  Ticks(100);
  EXPECT_TRUE(n.counting());
  n.OnClickClose();
  EXPECT_FALSE(n.counting());
  EXPECT_EQ(hides, 1);
  ready = true;
  Ticks(10);
  EXPECT_EQ(starts, 0);
  n.OnClickBgMask();
  EXPECT_EQ(hides, 1) << "the background does nothing";
  n.OnAndroidBackDown();
  EXPECT_EQ(hides, 2) << "the back key closes";
}

// The ring polls every tick; only the first check after each start is the player's counted question.
TEST_F(NoAdCountDownTest, OnlyTheFirstCheckOfEachStartIsCounted) {
  Open();
  Ticks(400);
  ASSERT_TRUE(n.continueShown());
  // 400 frames were fed in, but polling stops with the countdown at tick 334.
  EXPECT_EQ(checks, 334);
  EXPECT_EQ(countedChecks, 1);
  n.OnClickContinue();
  Ticks(5);
  EXPECT_EQ(countedChecks, 2) << "a fresh countdown asks anew";
  n.OnClickClose();
  Open();  // shown again
  Ticks(5);
  EXPECT_EQ(countedChecks, 3);
  // 334 checks from the first run and 5 from each of the two later starts.
  EXPECT_EQ(checks, 344);
}

TEST_F(NoAdCountDownTest, ZeroLengthGoesStraightToContinue) {
  for (float len : {0.0f, -3.0f}) {
    length = len;
    Open();
    EXPECT_TRUE(n.continueShown()) << len;
    EXPECT_FALSE(n.counting());
    EXPECT_EQ(n.countDownText(), "0");
  }
}

}  // namespace
