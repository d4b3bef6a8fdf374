#include <gtest/gtest.h>

#include <vector>

#include "ad_fixture.h"
#include "ads_analytics/AdsStartup.h"
#include "ads_analytics/GameAdEnableChecker.h"
#include "ads_analytics/LV_AdChecker.h"
#include "ads_analytics/NoAdCountDown.h"
#include "framework/GameSystem.h"
#include "engine/core/destroy.h"
#include "engine/core/time.h"

namespace {

class AdsStartupTest : public AdTest {
 protected:
  void Start() {
    AdsStartup::Run();
    ASSERT_TRUE(Pump([] { return ADMediation_SDK::Instance()->isInit; }, "facade started"));
  }
};

TEST_F(AdsStartupTest, TheStartUpMakesTheAdLayerAndItAnswers) {
  EXPECT_FALSE(LV_AdMgr::InstanceNotAutoCreate());
  Start();
  EXPECT_TRUE(AdsStartup::HasRun());
  EXPECT_TRUE(GameSystem::InstanceNotAutoCreate());
  EXPECT_TRUE(GameAdEnableChecker::InstanceNotAutoCreate());
  EXPECT_TRUE(LV_AdMgr::InstanceNotAutoCreate());
  ASSERT_TRUE(LV_AdChecker::InstanceNotAutoCreate());
  // The checker's predicates are in the front: interstitials wait for finished pictures, videos do not.
  ASSERT_TRUE(LV_AdMgr::allowShowInterstitialADFunc);
  EXPECT_FALSE(LV_AdMgr::allowShowInterstitialADFunc());
  ASSERT_TRUE(LV_AdMgr::allowShowVideoADFunc);
  EXPECT_TRUE(LV_AdMgr::allowShowVideoADFunc());
  // The units load once the mediation SDK is up.
  ASSERT_TRUE(Pump([] { return LV_AdMgr::CanWatchVideoAD("null"); }, "a video loaded"));

  // A second start changes nothing: the same front, no second facade start.
  LV_AdMgr* front = LV_AdMgr::InstanceNotAutoCreate();
  AdsStartup::Run();
  EXPECT_EQ(LV_AdMgr::InstanceNotAutoCreate(), front);

  // The front follows the game system's pause: a rewarded video pauses the app and comes back as a video.
  std::vector<bool> answers;
  LV_AdMgr::WatchVideoAD([&](bool ok) { answers.push_back(ok); });
  ASSERT_TRUE(Pump([] { return LV_AdMgr::m_IsPause; }, "the video pauses the app"));
  ASSERT_TRUE(Pump([&] { return !answers.empty(); }, "the video ends"));
  EXPECT_EQ(answers, std::vector<bool>{true});
  world_->StepFrames(2);
  EXPECT_EQ(LV_AdMgr::LastReturnType, ReturnType::Video);
  EXPECT_TRUE(LV_AdMgr::IsBackFromVideoAD());
}

// The start-up makes the game system before the front, so a teardown may destroy it first: the front's own
// teardown must then leave the gone event alone (a sanitizer build sees the difference).
TEST_F(AdsStartupTest, TheFrontOutlivesTheGameSystemMadeBeforeIt) {
  Start();
  GameSystem* gs = GameSystem::InstanceNotAutoCreate();
  ASSERT_TRUE(gs);
  engine::Destroy(gs->sceneObject());
  world_->StepFrames(2);
  EXPECT_FALSE(GameSystem::InstanceNotAutoCreate());
  LV_AdMgr* front = LV_AdMgr::InstanceNotAutoCreate();
  ASSERT_TRUE(front);
  engine::Destroy(front->sceneObject());
  world_->StepFrames(2);
  EXPECT_FALSE(LV_AdMgr::InstanceNotAutoCreate());
  EXPECT_FALSE(LV_AdMgr::allowShowInterstitialADFunc) << "the front's teardown ran";
}

TEST_F(AdsStartupTest, TheInterstitialCooldownClockRunsFromTheStart) {
  Start();
  GameAdEnableChecker* pacing = GameAdEnableChecker::InstanceNotAutoCreate();
  ASSERT_TRUE(pacing);
  // The clock starts at 3 and passes the 30 s cool-down 28 s after start-up.
  Seconds(27.5);
  EXPECT_FALSE(pacing->isAdEnable());
  Seconds(1);
  EXPECT_TRUE(pacing->isAdEnable());
}

// The wait-for-video notice on the real front: no video yet, so it counts; the moment one loads it closes and
// starts the opener's step, once.
TEST_F(AdsStartupTest, TheNoticeClosesWhenTheFrontHasAVideo) {
  Configure(R"({"rewarded": {"latency": 2}})");
  Start();
  ASSERT_FALSE(LV_AdMgr::CanWatchVideoAD());
  NoAdCountDown notice;
  int hides = 0, starts = 0;
  notice.hideWindow = [&] { hides++; };
  notice.onAdReadyToWatch = [&] { starts++; };
  notice.OnBeforeShow();
  EXPECT_EQ(notice.countDownText(), "10") << "the length without a setting";
  notice.OnAfterShow();
  for (int i = 0; i < 60 * 20 && notice.counting(); ++i) {
    world_->StepFrame();
    notice.Advance(static_cast<float>(engine::Time::Delta()));
  }
  EXPECT_FALSE(notice.counting());
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(hides, 1);
  EXPECT_FALSE(notice.continueShown()) << "closed before the countdown ran out";
  EXPECT_LT(notice.ticks(), 200) << "about two seconds of ticks";
  EXPECT_TRUE(LV_AdMgr::CanWatchVideoAD());
}

// A full countdown without a video polls the real front 334 times; the "can watch" event is sent once.
TEST_F(AdsStartupTest, AFullCountdownSendsTheCanWatchEventOnce) {
  Configure(R"({"rewarded": {"fill": 0}})");
  Start();
  world_->StepFrames(10);
  auto canWatchSent = [] {
    int n = 0;
    for (const auto& e : platform::EventRecorder::Get().EventsOf(platform::EventRecorder::kAnalytics))
      if (e.name == "s_canwatchvideo") n++;
    return n;
  };
  int before = canWatchSent();
  NoAdCountDown notice;
  notice.OnBeforeShow();
  notice.OnAfterShow();
  for (int i = 0; i < 60 * 20 && notice.counting(); ++i) {
    world_->StepFrame();
    notice.Advance(static_cast<float>(engine::Time::Delta()));
  }
  ASSERT_TRUE(notice.continueShown());
  EXPECT_GT(notice.ticks(), 300);
  world_->StepFrames(3);
  EXPECT_EQ(canWatchSent() - before, 1);
  notice.OnClickContinue();
  for (int i = 0; i < 10; ++i) {
    world_->StepFrame();
    notice.Advance(static_cast<float>(engine::Time::Delta()));
  }
  world_->StepFrames(3);
  EXPECT_EQ(canWatchSent() - before, 2) << "once more for the fresh countdown";
}

// A player holding an ad token: the notice closes on its first tick (the token stands for a video).
TEST_F(AdsStartupTest, AnAdTokenClosesTheNoticeOnTheFirstTick) {
  Configure(R"({"rewarded": {"fill": 0}})");
  Start();
  tokens_ = 2;
  NoAdCountDown notice;
  int starts = 0;
  notice.onAdReadyToWatch = [&] { starts++; };
  notice.OnBeforeShow();
  notice.OnAfterShow();
  notice.Advance(NoAdCountDown::kTick);
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(notice.ticks(), 1);
}

}  // namespace
