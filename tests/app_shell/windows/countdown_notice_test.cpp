#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app_shell/windows/Panel_NoAdCountDownNotice.h"
#include "engine/core/scene_object.h"
#include "popup_run.h"

namespace {

bool Shown(const engine::Handle<engine::SceneObject>& o) { return o.Get() && o.Get()->ActiveSelf(); }

// The window shows the countdown it feeds: "10" before the first tick, "9" right after it, the continue view once
// the time ran out (with no video in a headless run), and a fresh count on continue; close stops it and runs
// nothing.
TEST(CountDownNoticeTest, CountsShowsContinueAndCloses) {
  if (!std::filesystem::is_directory("./assets/resources")) GTEST_SKIP() << "the app package is not built here";
  PopupRun popup{"CountDownNotice"};
  ASSERT_TRUE(popup.Start(popup.Options(R"({"No_ad_time": "2"})")));
  UIManager* mgr = UIManager::Instance();
  auto* w = mgr->ShowWindow<Panel_NoAdCountDownNotice>();
  ASSERT_NE(w, nullptr);
  int ready = 0;
  w->onAdReadyToWatch = [&] { ++ready; };
  w->countDown().canWatchVideo = [](bool) { return false; };  // fault injected: no video ever loads
  EXPECT_EQ(w->m_countDownText.Get()->text(), "2");
  EXPECT_TRUE(Shown(w->m_normalObj));
  EXPECT_FALSE(Shown(w->m_continueObj));
  auto& driver = *popup.driver;
  // The count starts once the enter animation is over.
  ASSERT_TRUE(popup.run.PumpUntil([&] { return w->countDown().counting(); }, 120));
  EXPECT_EQ(w->m_countDownText.Get()->text(), "2");
  ASSERT_TRUE(driver.WaitFrames(3));
  EXPECT_EQ(w->m_countDownText.Get()->text(), "1");
  ASSERT_TRUE(driver.WaitFrames(130));  // 2 s at 60 frames a second, with a margin
  EXPECT_TRUE(Shown(w->m_continueObj));
  EXPECT_FALSE(Shown(w->m_normalObj));
  EXPECT_EQ(w->m_countDownText.Get()->text(), "0");

  ASSERT_TRUE(driver.Tap("Panel_NoAdCountDownNotice/bg/m_continueObj/m_continueBtn"));
  EXPECT_TRUE(Shown(w->m_normalObj));
  EXPECT_TRUE(w->countDown().counting());
  ASSERT_TRUE(driver.Tap("Panel_NoAdCountDownNotice/bg/m_closeBtn"));
  ASSERT_TRUE(driver.WaitHidden("Panel_NoAdCountDownNotice"));
  EXPECT_FALSE(w->countDown().counting());
  EXPECT_EQ(ready, 0);
}

// A video that becomes ready closes the window within a tick and runs the opener's step once.
TEST(CountDownNoticeTest, AReadyVideoClosesItAndRunsTheOpenersStepOnce) {
  if (!std::filesystem::is_directory("./assets/resources")) GTEST_SKIP() << "the app package is not built here";
  PopupRun popup{"CountDownReady"};
  ASSERT_TRUE(popup.Start(popup.Options()));
  auto* w = UIManager::Instance()->ShowWindow<Panel_NoAdCountDownNotice>();
  ASSERT_NE(w, nullptr);
  int ready = 0;
  bool videoReady = false;
  w->onAdReadyToWatch = [&] { ++ready; };
  w->countDown().canWatchVideo = [&](bool) { return videoReady; };
  auto& driver = *popup.driver;
  ASSERT_TRUE(driver.WaitFrames(60));
  EXPECT_EQ(ready, 0);
  videoReady = true;
  ASSERT_TRUE(driver.WaitHidden("Panel_NoAdCountDownNotice", UiTimeout::Frames(60)));
  ASSERT_TRUE(driver.WaitFrames(30));
  EXPECT_EQ(ready, 1);
}

}  // namespace
