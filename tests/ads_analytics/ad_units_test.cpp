/*
 * Checks the single ad units, the parsing of network settings and the pacing rules that decide
 * when an interstitial may be shown. Unit tests start the ads and step the clock around a retry,
 * load or close; pacing tests mostly set the checkers' counters directly and ask for the verdict.
 * Many values sit on either side of a limit, so changing a limit means changing its pair of
 * numbers here. Parser tests use plain TEST, with a world of their own where a warning is
 * expected.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ad_fixture.h"
#include "ads_analytics/GameAdEnableChecker.h"
#include "ads_analytics/InterstitialTimeIntervalConfig.h"
#include "ads_analytics/LV_AdChecker.h"
#include "ads_analytics/ExtraConfigManager.h"
#include "framework/hubs/GameResponse.h"
#include "framework/hubs/LorviResponse.h"

namespace {

class AdUnitsTest : public AdTest {};

TEST(AdRetry, BackOffDoublesUpToSixtyFourSeconds) {
  // The delay is 2 to the power of the attempt, capped at 64: attempt 3 waits 8 s, and attempts 6,
  // 7 and 40 wait 64 s. The last row shows that a large count does not overflow.
  const std::pair<int, float> table[] = {{1, 2}, {2, 4}, {3, 8}, {4, 16}, {5, 32}, {6, 64}, {7, 64}, {40, 64}};
  for (auto [n, s] : table) EXPECT_EQ(AdRetryDelaySeconds(n), s) << n;
}

// Failed loads are retried after 2, 4, 8... seconds of scaled time; a fill resets the count.
TEST_F(AdUnitsTest, VideoReloadsWithBackOffAndSendsTheFailureReason) {
  Configure(R"({"rewarded": {"fill": 0, "latency": 0, "failure_code": 204}})");
  StartAds();
  AdtVideo* v = AdtVideo::Instance();
  Pump([&] { return v->retryAttempt == 1; }, "first failure");
  // The failure event is queued, so a few frames are needed before it can be counted.
  world_->StepFrames(3);
  EXPECT_FALSE(v->isLoading);
  int reasons = 0;
  for (auto& e : platform::EventRecorder::Get().Events())
    if (e.name == "s_adloadfail" && e.params.dump().find("204") != std::string::npos) reasons++;
  EXPECT_GE(reasons, 1) << "the failure reason carries the code";
  // Latency is 0, so failures follow the retries at once. With the three frames above, 1.85 s have
  // passed here and 2.25 s after the next step, which puts the second failure at about 2 s.
  Seconds(1.8);
  EXPECT_EQ(v->retryAttempt, 1) << "no reload before 2 s";
  Seconds(0.4);
  EXPECT_EQ(v->retryAttempt, 2);
  // The second wait began about 0.25 s ago: this reaches 3.95 s, still below 4 s, and the next
  // step reaches 4.45 s.
  Seconds(3.7);
  EXPECT_EQ(v->retryAttempt, 2) << "the second wait is 4 s";
  Seconds(0.5);
  EXPECT_EQ(v->retryAttempt, 3);
  // Fill falls back to its default of 1, so the next try succeeds. It comes 8 s after the third
  // failure, of which about 0.45 s have passed; 8.5 s more is enough.
  platform::AdNetwork::Get().Configure(platform::ParseAdNetworkSettings(R"({"rewarded": {"latency": 0}})"));
  Seconds(8.5);
  EXPECT_EQ(v->retryAttempt, 0);
  EXPECT_TRUE(v->videoAvailable);
  EXPECT_TRUE(v->IsReady());
}

TEST_F(AdUnitsTest, BannerAskedBeforeLoadShowsOnLoadWithOneImpression) {
  // Two seconds of latency leave the banner unloaded after the 30 frames (0.5 s) stepped below.
  Configure(R"({"banner": {"latency": 2}})");
  StartAds();
  world_->StepFrames(30);  // the social SDK is up, so impressions are recorded
  AdtBanner* b = AdtBanner::Instance();
  ASSERT_FALSE(b->isLoaded);
  LV_AdMgr::ShowOrHideBannerAD(true);
  world_->StepFrames(3);
  // isShow records the wish to show; visibility and the impression wait for the load.
  EXPECT_TRUE(b->isShow);
  EXPECT_EQ(Impressions("banner"), 0) << "nothing shown yet";
  Pump([&] { return b->isLoaded; }, "banner loaded");
  world_->StepFrames(3);
  EXPECT_TRUE(platform::AdNetwork::Get().IsViewVisible(platform::AdFormat::Banner, b->unitID));
  EXPECT_EQ(Impressions("banner"), 1);
  LV_AdMgr::ShowOrHideBannerAD(false);
  EXPECT_FALSE(platform::AdNetwork::Get().IsViewVisible(platform::AdFormat::Banner, b->unitID));
}

TEST_F(AdUnitsTest, BannerPredicateBlocksShowingButNotHiding) {
  StartAds();
  AdtBanner* b = AdtBanner::Instance();
  Pump([&] { return b->isLoaded; }, "banner loaded");
  LV_AdMgr::ShowOrHideBannerAD(true);
  ASSERT_TRUE(b->isShow);
  LV_AdMgr::allowShowBannerADFunc = [] { return false; };
  // Hiding has to pass even while the predicate says no, or a banner could not be taken down.
  LV_AdMgr::ShowOrHideBannerAD(false);
  EXPECT_FALSE(b->isShow);
  LV_AdMgr::ShowOrHideBannerAD(true);
  EXPECT_FALSE(b->isShow);
}

TEST_F(AdUnitsTest, MediumRectangleIsScaledByScreenDensity) {
  // A density of 480 is three times the 160 baseline, so the standard 300x250 rectangle becomes
  // 900x750 pixels.
  platform::AdNetwork::Get().SetScreen(1080, 1920, 480);
  StartAds();
  Pump([] { return LV_AdMgr::IsMrecReady(); }, "mrec loaded");
  engine::Rect r = LV_AdMgr::GetMrecRect();
  EXPECT_FLOAT_EQ(r.width, 900);
  EXPECT_FLOAT_EQ(r.height, 750);
}

TEST_F(AdUnitsTest, LatestVideoRequestGetsTheResult) {
  Configure(R"({"rewarded": {"duration": 1, "latency": 0.1}})");
  StartAds();
  Pump([] { return AdtVideo::Instance()->IsReady(); }, "video loaded");
  std::vector<int> who;
  LV_AdMgr::WatchVideoAD([&](bool) { who.push_back(1); });
  // The refused request does not displace the first one, which still gets its answer when the
  // video ends. The sign records the result: -2 is a refusal of the second caller, 2 would be a
  // success.
  LV_AdMgr::WatchVideoAD([&](bool ok) { who.push_back(ok ? 2 : -2); });
  EXPECT_EQ(who, std::vector<int>{-2}) << "a second request while one is up is refused at once";
  Seconds(2);
  EXPECT_EQ(who, (std::vector<int>{-2, 1}));
}

TEST_F(AdUnitsTest, ConsentAndSdkKeyReachTheNetwork) {
  Configure(R"({"consent": "applies"})");
  int asked = 0;
  // Connected before StartAds, because the consent question is raised during start-up.
  auto c = LorviResponse::OnCheckShowGDPRWindow.Connect([&] { asked++; });
  StartAds();
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(platform::AdNetwork::Get().sdkKey(), AdMediationSettings::Get().sdkKey);
  LorviResponse::OnGDRPChange.Raise(true);
  EXPECT_TRUE(platform::AdNetwork::Get().HasUserConsent());
}

TEST(AdSettings, MalformedKeysAndIdsKeepTheCurrentValue) {
  testing_support::TestWorld world;
  world.ExpectLog(engine::LogType::Warning, "malformed");
  AdMediationSettings s;
  std::string before = s.sdkKey;
  EXPECT_FALSE(s.SetSdkKey("short"));
  // The right length of 86 but with a character that is not accepted; 86 letters pass below.
  EXPECT_FALSE(s.SetSdkKey(std::string(85, 'a') + "/"));
  EXPECT_EQ(s.sdkKey, before);
  EXPECT_TRUE(s.SetSdkKey(std::string(86, 'Z')));
  // An ad unit id is 16 lower-case hex digits: this one fails on its capitals, the next one is a
  // digit short.
  EXPECT_FALSE(s.SetUnitId(s.rewardedUnitId, "E3B5C07F19A6D284"));
  EXPECT_FALSE(s.SetUnitId(s.rewardedUnitId, "e3b5c07f19a6d28"));
  EXPECT_TRUE(s.SetUnitId(s.rewardedUnitId, "0123456789abcdef"));
  EXPECT_EQ(s.rewardedUnitId, "0123456789abcdef");
}

TEST(AdNetworkSettings, BrokenTextGivesDefaultsAndBadFieldsKeepThem) {
  testing_support::TestWorld world;
  world.ExpectLog(engine::LogType::Warning, "Ad network settings");
  // Unreadable text gives a full set of defaults; in the second text below, one bad field does not
  // discard the others.
  auto d = platform::ParseAdNetworkSettings("{not json");
  EXPECT_DOUBLE_EQ(d.Get(platform::AdFormat::Rewarded).fill, 1.0);
  EXPECT_DOUBLE_EQ(d.Get(platform::AdFormat::Rewarded).latency, 0.5);
  EXPECT_DOUBLE_EQ(d.Get(platform::AdFormat::Rewarded).duration, 5.0);
  auto s = platform::ParseAdNetworkSettings(
      R"({"interstitial": {"fill": "x", "pause_delay": 3, "outcome": "close_early"}})");
  auto i = s.Get(platform::AdFormat::Interstitial);
  EXPECT_DOUBLE_EQ(i.fill, 1.0);
  // The 3 s asked for are out of range and not taken over, as the start check gives up on an ad
  // that has not paused the app within a second.
  EXPECT_LT(i.pauseDelay, 1.0) << "a full-screen ad pauses the app within 1 s";
  EXPECT_EQ(i.outcome, platform::AdOutcome::CloseEarly);
}

// ---- pacing ---------------------------------------------------------------------------------------------------

TEST(InterstitialTable, ParsesAndLooksUp) {
  struct Case {
    const char* text;
    float time;
    bool found;
    float duration;
    bool direct;
  };
  // A row reads from;to;duration;type, where type 0 means show directly. The start is inclusive
  // and the end exclusive, so 300 falls in the second row, and a time past the end takes the last
  // row. Empty rows, rows with too few fields and non-numeric rows are dropped, while an extra
  // field is ignored. With no usable row the result is false, -1 and direct.
  const Case cases[] = {
      {"0;300;60;0|300;900;30;1", 10, true, 60, true},
      {"0;300;60;0|300;900;30;1", 300, true, 30, false},
      {"0;300;60;0|300;900;30;1;9", 5000, true, 30, false},
      {"0;100;20;1", 500, true, 20, false},
      {"a;b;c;d|0;10;5", 1, false, -1, true},
      {"", 1, false, -1, true},
      {"||0;10;5;0||", 3, true, 5, true},
  };
  for (const Case& c : cases) {
    auto t = InterstitialTimeIntervalConfig::Create(c.text);
    // Start values that differ from the -1 and true expected without a match, so those rows prove
    // that the outputs are written.
    float d = 0;
    bool direct = false;
    EXPECT_EQ(t->TryGetBackDurationAndShowType(c.time, d, direct), c.found) << c.text;
    EXPECT_EQ(d, c.duration) << c.text;
    EXPECT_EQ(direct, c.direct) << c.text;
  }
}

TEST_F(AdUnitsTest, BackToAppNeedsCooldownAndTheAwayThreshold) {
  GameAdEnableChecker* c = GameAdEnableChecker::Instance();
  EXPECT_EQ(c->m_OffTime, 40);
  EXPECT_EQ(c->m_InsertClock, 3);
  c->m_InsertClock = 31;
  // The away time has to reach 40, so 39 fails and 40 passes; the clock has to exceed 30, so 31
  // passes and 30 fails whatever the away time.
  EXPECT_FALSE(c->CheckPlayAD_OnBackToApp(39).canShow);
  BackAdShowCondition ok = c->CheckPlayAD_OnBackToApp(40);
  EXPECT_TRUE(ok.canShow);
  EXPECT_TRUE(ok.showDirectly);
  c->m_InsertClock = 30;
  EXPECT_FALSE(c->CheckPlayAD_OnBackToApp(400).canShow) << "cool-down not passed";
  // A table replaces the default threshold: 25 s away now passes its 20, and its type 1 turns
  // showDirectly off.
  c->m_InterstitialTimeIntervalConfig = InterstitialTimeIntervalConfig::Create("0;100;20;1");
  c->m_InsertClock = 31;
  BackAdShowCondition t = c->CheckPlayAD_OnBackToApp(25);
  EXPECT_TRUE(t.canShow);
  EXPECT_FALSE(t.showDirectly);
}

TEST_F(AdUnitsTest, InsertClockCountsRealSeconds) {
  GameAdEnableChecker* c = GameAdEnableChecker::Instance();
  // The clock starts at 3 and gains one each second: 3 + 28 = 31, the first value past the
  // cool-down. The extra 0.1 s keeps the last tick off the edge.
  Seconds(28.1);
  EXPECT_EQ(c->m_InsertClock, 31);
  EXPECT_TRUE(c->isAdEnable());
}

TEST_F(AdUnitsTest, InterstitialsWaitForFinishedPictures) {
  // Both instances have to exist before the predicates are called; no started network is needed.
  LV_AdMgr::Instance();
  LV_AdChecker* checker = LV_AdChecker::Instance();
  EXPECT_EQ(checker->m_inter_start, 2);
  checker->m_CurrentFinishPicCount = 1;
  EXPECT_FALSE(LV_AdMgr::allowShowInterstitialADFunc());
  // The event raises the finished count from 1 to 2, which reaches m_inter_start.
  RaiseEvent(GameResponse::Paint::onPreFinishAllPaint);
  EXPECT_TRUE(LV_AdMgr::allowShowInterstitialADFunc());
  EXPECT_TRUE(LV_AdMgr::allowShowVideoADFunc());
  EXPECT_TRUE(LV_AdMgr::allowShowBannerADFunc());
  // A start value of 0 lifts the wait, even with no finished picture.
  checker->m_inter_start = 0;
  checker->m_CurrentFinishPicCount = 0;
  EXPECT_TRUE(LV_AdMgr::allowShowInterstitialADFunc());
}

TEST_F(AdUnitsTest, EighthFinishedPictureAndLaterSendCompletedTutorial) {
  StartAds();
  world_->StepFrames(30);
  LV_AdChecker* checker = LV_AdChecker::Instance();
  // Set to 6 so the three events below count as the 7th, 8th and 9th; the first sends nothing, the
  // other two send one event each.
  checker->m_CurrentFinishPicCount = 6;
  int before = platform::EventRecorder::Get().Events().size();
  RaiseEvent(GameResponse::Paint::onPreFinishAllPaint);  // 7th
  EXPECT_EQ(static_cast<int>(platform::EventRecorder::Get().Events().size()), before);
  RaiseEvent(GameResponse::Paint::onPreFinishAllPaint);  // 8th
  RaiseEvent(GameResponse::Paint::onPreFinishAllPaint);  // 9th
  EXPECT_EQ(static_cast<int>(platform::EventRecorder::Get().Events().size()), before + 2);
}

TEST_F(AdUnitsTest, RewardCooldownComesFromTheExtraConfiguration) {
  // The configuration is initialised first, so its value is there when the checker is created.
  ExtraConfigManager::Instance().Init();
  GameAdEnableChecker::Instance();
  EXPECT_EQ(LV_AdMgr::CooldownTime_Video, 30);
}

}  // namespace
