/*
 * Drives LV_AdMgr's requests against a configurable ad network and checks who is answered, what is
 * counted and which marks remain. The usual path is Configure, StartAds, a pump until the needed
 * ad is loaded, a request with an Answers recorder, then frames stepped past the ad's duration.
 * The manager's settings and marks are static, so tests change the cool-down, the predicates or a
 * leftover mark after StartAds and before the request they should affect.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "ad_fixture.h"
#include "ads_analytics/GameAdEnableChecker.h"
#include "framework/GameSystem.h"

namespace {

// Records the answers in order, so a test can tell no answer, one answer and a repeated one apart.
// The callback keeps a pointer to this object, which therefore has to outlive any request still
// waiting.
struct Answers {
  std::vector<bool> got;
  LV_AdMgr::Callback cb() {
    return [this](bool ok) { got.push_back(ok); };
  }
};

class AdFrontTest : public AdTest {
 protected:
  // The first check ends the expression while there is no unit yet, so polling does not reach
  // Instance() too early.
  bool VideoReady() { return AdtVideo::InstanceNotAutoCreate() && AdtVideo::Instance()->IsReady(); }
};

// Every rewarded-video request ends with exactly one answer; the counters, the impression and the ad-pause mark
// move only for a video the network really put up.
TEST_F(AdFrontTest, RewardedRequestOutcomes) {
  struct Case {
    const char* name;
    const char* settings;
    bool waitForFill;
    bool refuse;  // the video predicate says no
    bool expected;
    bool displayed;
  };
  const Case cases[] = {
      {"rewarded", R"({"rewarded": {"outcome": "complete", "duration": 2}})", true, false, true, true},
      {"clicked and rewarded", R"({"rewarded": {"outcome": "click", "duration": 2}})", true, false, true, true},
      {"closed early", R"({"rewarded": {"outcome": "close_early", "duration": 2}})", true, false, false, true},
      {"display failure", R"({"rewarded": {"display_failure": 1}})", true, false, false, false},
      {"not ready (no fill)", R"({"rewarded": {"fill": 0}})", false, false, false, false},
      {"refused by pacing", R"({})", true, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Ends the world made by the previous SetUp and builds a new one, so no counter, loaded ad or
    // network setting carries over between rows. The framework's own TearDown then closes the last
    // row.
    TearDown();
    SetUp();
    Configure(c.settings);
    StartAds();
    // The row with fill 0 must not wait, as its video would never become ready.
    if (c.waitForFill) Pump([&] { return VideoReady(); }, "video loaded");
    if (c.refuse) LV_AdMgr::allowShowVideoADFunc = [] { return false; };
    // A mark left from an earlier ad that nothing cleared: a failed display must not keep it.
    LV_AdMgr::isWatchingAdPause = !c.refuse;
    bool paused = false;
    // The flag latches: the resume sends false, which must not wipe out the pause seen before it.
    auto conn = GameSystem::Instance()->onApplicationPauseCallback.Connect([&](bool p) { paused = paused || p; });
    Answers a;
    LV_AdMgr::WatchVideoAD(a.cb());
    Seconds(4);
    // Fatal on purpose, since the next line reads got[0].
    ASSERT_EQ(a.got.size(), 1u);
    EXPECT_EQ(a.got[0], c.expected);
    EXPECT_EQ(finishedVideos_, c.displayed ? 1 : 0);
    EXPECT_EQ(watchCount_, c.displayed ? 1 : 0);
    EXPECT_EQ(Impressions("video"), c.displayed ? 1 : 0);
    // In the refused row the mark starts false, so this proves that a refusal does not set it. The
    // other rows start with true: those without a display prove that it is cleared, those with one
    // that it is kept.
    EXPECT_EQ(LV_AdMgr::isWatchingAdPause, c.displayed);
    EXPECT_FALSE(LV_AdMgr::m_IsIn_AdvertisementVideo) << "no video stays marked as up";
    // Well past the 2 s videos, so a late close or timeout that answered again would show up here.
    Seconds(10);
    EXPECT_EQ(a.got.size(), 1u) << "no second answer";
    // Only a video that really showed paused the app and was back as a video.
    EXPECT_EQ(paused, c.displayed);
    EXPECT_EQ(LV_AdMgr::LastReturnType == ReturnType::Video, c.displayed);
  }
}

// The interstitial likewise: a display failure counts nothing, sends no impression and clears the mark; the
// answer still comes from the start check.
TEST_F(AdFrontTest, InterstitialIsCountedOnlyWhenDisplayed) {
  struct Case {
    const char* name;
    const char* settings;
    bool displayed;
  };
  const Case cases[] = {
      {"shown", R"({"interstitial": {"duration": 1}})", true},
      {"display failure", R"({"interstitial": {"display_failure": 1}})", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    Configure(c.settings);
    StartAds();
    Pump([] { return AdtInterstitial::Instance()->IsReady(); }, "interstitial loaded");
    // Has to be announced before the request. The warning belongs to the row without a display;
    // the shown row expects none.
    if (!c.displayed) world_->ExpectLog(engine::LogType::Warning, "插屏广告没有播放出来!");
    LV_AdMgr::isWatchingAdPause = true;  // left from an earlier ad
    Answers a;
    LV_AdMgr::ShowInterstitialAD(a.cb());
    EXPECT_EQ(finishedInterstitials_, 0) << "nothing is counted at the request";
    Seconds(3);
    // Three seconds cover both ways to an answer: the 1 s ad with its resume, and the start check
    // that gives up after about a second.
    EXPECT_EQ(a.got, std::vector<bool>{c.displayed});
    EXPECT_EQ(finishedInterstitials_, c.displayed ? 1 : 0);
    EXPECT_EQ(Impressions("interstitial"), c.displayed ? 1 : 0);
    EXPECT_EQ(LV_AdMgr::isWatchingAdPause, c.displayed);
    EXPECT_FALSE(LV_AdMgr::m_IsIn_InterstitialAD);
  }
}

TEST_F(AdFrontTest, BeforeStartQuestionsAreFalseWithoutAnalyticsAndShowsAnswerFalse) {
  // StartAds is left out on purpose: the facade exists here but has not been initialised.
  world_->StepFrames(3);
  EXPECT_FALSE(ADMediation_SDK::Instance()->IsCanPlayVideo());
  EXPECT_FALSE(ADMediation_SDK::Instance()->IsCanShowInterstitialAD());
  Answers video, inter;
  LV_AdMgr::WatchVideoAD(video.cb());
  LV_AdMgr::ShowInterstitialAD(inter.cb());
  EXPECT_EQ(video.got, std::vector<bool>{false});
  EXPECT_EQ(inter.got, std::vector<bool>{false});
  EXPECT_FALSE(LV_AdMgr::isWatchingAdPause);
  // Analytics calls are queued through the frame, so frames have to pass before a count of zero
  // means anything.
  world_->StepFrames(5);
  EXPECT_EQ(Sent("s_canwatchvideo"), 0);
  EXPECT_EQ(Sent("s_canwatchinsert"), 0);
}

TEST_F(AdFrontTest, AdTokenPaysForOneVideoEvenWithoutALoadedVideo) {
  // With no fill, a loaded video cannot be the reason for a true answer; it has to come from the
  // tokens.
  Configure(R"({"rewarded": {"fill": 0}})");
  StartAds();
  tokens_ = 3;
  EXPECT_TRUE(LV_AdMgr::CanWatchVideoAD());
  // The same question asked with "null" ignores the three tokens and reports that no video is
  // loaded.
  EXPECT_FALSE(LV_AdMgr::CanWatchVideoAD("null"));
  Answers a;
  LV_AdMgr::WatchVideoAD(a.cb());
  // Checked without stepping a frame: a token pays within the call itself. It takes one token (3
  // to 2) with one write and one tip, and no video is counted or marked as watched.
  EXPECT_EQ(a.got, std::vector<bool>{true});
  EXPECT_EQ(tokens_, 2);
  EXPECT_EQ(tokenChanges_, 1);
  EXPECT_EQ(tips_, 1);
  EXPECT_EQ(finishedVideos_, 0);
  EXPECT_FALSE(LV_AdMgr::isWatchingAdPause);
  Seconds(10);
  EXPECT_EQ(a.got.size(), 1u);
}

TEST_F(AdFrontTest, InterstitialAnswersOnResumeAndRefusesADuplicate) {
  Configure(R"({"interstitial": {"duration": 2}})");
  StartAds();
  Pump([] { return AdtInterstitial::Instance()->IsReady(); }, "interstitial loaded");
  Answers first, second;
  LV_AdMgr::ShowInterstitialAD(first.cb());
  // Made while the first request is still open; it must neither replace the first callback nor
  // answer it.
  LV_AdMgr::ShowInterstitialAD(second.cb());
  EXPECT_EQ(second.got, std::vector<bool>{false}) << "a duplicate is answered at once";
  EXPECT_TRUE(first.got.empty());
  Seconds(1);
  EXPECT_FALSE(LV_AdMgr::m_StartCheck) << "the pause within 1 s stopped the start check";
  EXPECT_TRUE(LV_AdMgr::m_IsPause);
  // Now 3 s after the request, so the 2 s ad has closed and the resume has answered the first
  // caller.
  Seconds(2);
  EXPECT_EQ(first.got, std::vector<bool>{true});
  EXPECT_EQ(finishedInterstitials_, 1);
  EXPECT_EQ(LV_AdMgr::LastReturnType, ReturnType::InterstitialAD);
  EXPECT_TRUE(LV_AdMgr::IsBackFromInterstitialAD());
  // The "back from interstitial" state is short-lived: true just after the resume, gone 2.1 s
  // later.
  Seconds(2.1);
  EXPECT_FALSE(LV_AdMgr::IsBackFromInterstitialAD());
}

TEST_F(AdFrontTest, InterstitialThatNeverPausesIsGivenUpWithFalse) {
  Configure(R"({"interstitial": {"fill": 0}})");
  StartAds();
  world_->ExpectLog(engine::LogType::Warning, "插屏广告没有播放出来!");
  Answers a;
  LV_AdMgr::ShowInterstitialAD(a.cb());
  // The request is marked as running although nothing is loaded; the start check has to clear it.
  EXPECT_TRUE(LV_AdMgr::m_IsIn_InterstitialAD);
  // The two steps bracket the one-second limit: no answer at 0.9 s, false by 1.2 s.
  Seconds(0.9);
  EXPECT_TRUE(a.got.empty());
  Seconds(0.3);
  EXPECT_EQ(a.got, std::vector<bool>{false});
  EXPECT_FALSE(LV_AdMgr::m_IsIn_InterstitialAD);
  // A pause and resume unrelated to an ad. With the request given up, it must not call the old
  // callback or be taken for a return from an ad.
  engine::Engine::SendPause(true);
  engine::Engine::SendPause(false);
  EXPECT_EQ(a.got.size(), 1u) << "a later resume answers nothing";
  EXPECT_EQ(LV_AdMgr::LastReturnType, ReturnType::None);
}

TEST_F(AdFrontTest, InterstitialClockResetsOnEveryRequestEvenRefused) {
  StartAds();
  GameAdEnableChecker* c = GameAdEnableChecker::Instance();
  // Just over the cool-down, so the reset to 0 below can come from nothing but the refused
  // request.
  c->m_InsertClock = 31;
  EXPECT_TRUE(c->isAdEnable());
  LV_AdMgr::allowShowInterstitialADFunc = [] { return false; };
  Answers a;
  LV_AdMgr::ShowInterstitialAD(a.cb());
  EXPECT_EQ(a.got, std::vector<bool>{false});
  EXPECT_EQ(c->m_InsertClock, 0);
  EXPECT_FALSE(c->isAdCD());
}

TEST_F(AdFrontTest, VideoCooldownAfterReturnTellsListeners) {
  Configure(R"({"rewarded": {"duration": 1, "latency": 0.2}})");
  StartAds();
  Pump([&] { return VideoReady(); }, "video loaded");
  LV_AdMgr::CooldownTime_Video = 30;
  std::vector<bool> heard;
  // Its address is the listener's key, so it has to stay in scope until the listener is removed.
  int owner = 0;
  LV_AdMgr::AddVideoStateChangedListener(&owner, [&](bool s) { heard.push_back(s); });
  Answers a;
  LV_AdMgr::WatchVideoAD(a.cb());
  Seconds(2);
  ASSERT_EQ(a.got, std::vector<bool>{true});
  EXPECT_TRUE(LV_AdMgr::m_IsVideoInCooldown);
  EXPECT_EQ(heard, std::vector<bool>{false});
  EXPECT_FALSE(LV_AdMgr::CanWatchVideoAD("null"));
  // The cool-down starts when the 1 s video returns, between 1 s and 2 s after the request. At 29
  // s it has run for 28 s at most and still holds; at 32 s it has run for at least 30 s and is
  // over.
  Seconds(27);
  EXPECT_TRUE(LV_AdMgr::m_IsVideoInCooldown);
  Seconds(3);
  EXPECT_FALSE(LV_AdMgr::m_IsVideoInCooldown);
  // One call for each change and no repeats: false when the cool-down began, true when it ended.
  EXPECT_EQ(heard, (std::vector<bool>{false, true}));
  EXPECT_TRUE(LV_AdMgr::CanWatchVideoAD("null"));
  LV_AdMgr::RemoveVideoStateChangedListener(&owner);
  LV_AdMgr::RemoveVideoStateChangedListener(&owner);  // never-added: nothing happens
  EXPECT_EQ(LV_AdMgr::Instance()->stateChecker().VideoListenerKeys(), 0u);
}

TEST_F(AdFrontTest, NoCooldownWhenNotPositive) {
  // Zero is the boundary and -1 a value below it; both mean no cool-down after a watched video.
  for (float cd : {0.0f, -1.0f}) {
    TearDown();
    SetUp();
    Configure(R"({"rewarded": {"duration": 1}})");
    StartAds();
    Pump([&] { return VideoReady(); }, "video loaded");
    LV_AdMgr::CooldownTime_Video = cd;
    Answers a;
    LV_AdMgr::WatchVideoAD(a.cb());
    Seconds(2);
    EXPECT_FALSE(LV_AdMgr::m_IsVideoInCooldown) << cd;
  }
}

TEST_F(AdFrontTest, CheckLastStateSkipsUnchangedButStateNowAlwaysCalls) {
  StartAds();
  int calls = 0;
  int owner = 0;
  LV_AdMgr::AddBannerADChangedListener(&owner, [&](bool) { calls++; });
  LV_ADStateImp& s = LV_AdMgr::Instance()->stateChecker();
  EXPECT_TRUE(s.CheckBannerAD(true, "null"));  // false -> true: called
  EXPECT_TRUE(s.CheckBannerAD(true, "null"));  // unchanged: not called
  EXPECT_EQ(calls, 1);
  // The state is still true, so this call comes from the forced check, not from a change.
  LV_AdMgr::CheckBannerADStateNow();
  EXPECT_EQ(calls, 2);
}

TEST_F(AdFrontTest, VideoListenerChecksSendNoCanWatchAnalytics) {
  StartAds();
  Pump([&] { return VideoReady(); }, "video loaded");
  // Lets events queued during start-up arrive before the baseline is taken.
  world_->StepFrames(10);
  int before = Sent("s_canwatchvideo");
  for (int i = 0; i < 5; ++i) LV_AdMgr::CheckVideoStateNow();
  world_->StepFrames(3);
  EXPECT_EQ(Sent("s_canwatchvideo"), before);
  LV_AdMgr::CanWatchVideoAD("null");
  // The event is queued, so it is recorded after the call and needs frames to arrive.
  world_->StepFrames(3);
  EXPECT_GT(Sent("s_canwatchvideo"), before) << "the player's question is counted";
}

}  // namespace
