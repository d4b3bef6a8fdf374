/*
 * Checks the daily free-coin countdown of FreeCoinTickMgr, both its two static text helpers and
 * its behaviour in the running app. The fixture starts the app, replaces the real-time clock and
 * the device date with counters it owns, and hands the manager a label and a button made for the
 * test. A test sets the saved stamp, seconds or ad tokens, calls the manager's check, then moves
 * time on with Play and reads the label, the button and the save. The counters must be in place
 * before the check, because the manager compares days and measures the remainder with them.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "content/agents/LV_PlayerConfigAgent.h"
#include "content/agents/LoadedPlayerSave.h"
#include "engine/canvas/text.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "framework/hubs/LorviResponse.h"
#include "framework/time/LocalTime.h"
#include "home/coins/FreeCoinTickMgr.h"
#include "support/app_run.h"

namespace {

using testing_support::AppRun;

// The countdown in the real app on injected clocks: a manual real-time clock (the remainder's measure), the fixed
// 1/60 s frames (the one-second steps) and a device date in a fixed zone. The ad network fills no video, so a
// rewarded video can be shown exactly while the player holds an ad token.
class FreeCoinTickTest : public ::testing::Test {
 protected:
  // 12:00 UTC on 15 June 2025, which is 14:00 in the fixture's zone, so tests can move minutes
  // either way without leaving the local day.
  static constexpr int64_t kJune15NoonUtcMs = 1749988800000;

  void SetUp() override {
    if (!std::filesystem::is_directory("./assets/resources")) GTEST_SKIP() << "the app package is not built here";
    run = std::make_unique<AppRun>(std::string("FreeCoin_") +
                                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(run->DataDir());
    // Written before Start, so the no-fill settings are already in the data folder when the app
    // comes up.
    std::ofstream(run->DataDir() + "/ad_network.json") << R"({"rewarded": {"fill": 0}, "interstitial": {"fill": 0}})";
    ASSERT_TRUE(run->Start());
    ASSERT_TRUE(run->PumpUntilDataLoaded());
    // The injected clock carries on from the present steady-clock value, so installing it causes
    // no jump; from then on it moves only when realNs does.
    const int64_t base =
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
    engine::Time::SetRealClock([base, this] { return base + realNs.load(); });
    LocalTime::SetZone(LocalTime::FixedZone(2 * 3600));
    SetDeviceUtcMs(kJune15NoonUtcMs);
    player = LoadedPlayerSave();
    ASSERT_NE(player, nullptr);
    player->AdToken(1);
    engine::SceneObject* button = engine::SceneObject::Create("FreeCoinBtn");
    label = engine::SceneObject::Create("FreeCoinText", button->transform())->AddComponent<engine::Text>();
    buttonObj = engine::Handle<engine::SceneObject>(button);
    // The button starts hidden, so a later Shown() being true proves that the manager switched it
    // on.
    button->SetActive(false);
    mgr = FreeCoinTickMgr::Instance();
    ASSERT_NE(mgr, nullptr);
    mgr->RegisterTextComp(label.Get(), button);
  }
  void TearDown() override {
    engine::Time::SetScale(1);
    // The injected clocks capture this fixture, so they have to be removed before it is destroyed.
    engine::Time::SetRealClock(nullptr);
    LocalTime::Reset();
  }
  void SetDeviceUtcMs(int64_t ms) {
    deviceMs = ms;
    // The date advances with realNs too. A date set late in a test therefore reads as that time
    // plus the real time already played.
    LocalTime::SetClock([this] { return deviceMs.load() + realNs.load() / 1'000'000; });
  }
  // Frames of 1/60 s with the real clock moving as much (plus `extraReal` seconds spread over them).
  void Play(double seconds, double extraReal = 0) {
    // Adding 0.5 rounds to the nearest frame: 1.1 s gives 66 frames, and 1.0 / 60 gives exactly
    // one.
    const int frames = static_cast<int>(seconds * 60 + 0.5);
    for (int i = 0; i < frames; ++i) {
      realNs += static_cast<int64_t>((1.0 / 60 + extraReal / frames) * 1e9);
      engine::Engine::StepFrame();
    }
  }
  std::string Label() const { return label.Get() ? label->text() : "<none>"; }
  bool Shown() const { return buttonObj.Get() && buttonObj->ActiveSelf(); }
  // The stamp has whole-second precision, so it still matches after the single frame some tests
  // play between the check and the comparison.
  std::string TodayStamp() const { return std::to_string(LocalTime::WallSeconds(LocalTime::Now())); }

  std::unique_ptr<AppRun> run;
  std::atomic<int64_t> realNs{0};
  std::atomic<int64_t> deviceMs{0};
  LV_PlayerConfigAgent* player = nullptr;
  FreeCoinTickMgr* mgr = nullptr;
  engine::Handle<engine::Text> label;
  engine::Handle<engine::SceneObject> buttonObj;
};

TEST(FreeCoinTickFormat, MinutesAndSecondsWithLeadingZeros) {
  const std::pair<int, const char*> cases[] = {
      {1800, "30:00"}, {65, "01:05"}, {0, "00:00"}, {599, "09:59"}, {60, "01:00"}};
  for (const auto& [seconds, text] : cases)
    EXPECT_EQ(FreeCoinTickMgr::ConvertSecondsToMinutesAndSeconds(seconds), text) << seconds;
}

TEST(FreeCoinTickFormat, OnlyAWholeNumberIsAStamp) {
  EXPECT_EQ(FreeCoinTickMgr::ParseTick("1750000000"), 1750000000LL);
  EXPECT_EQ(FreeCoinTickMgr::ParseTick("-5"), -5LL);
  // The whole text has to be consumed: a leading space, trailing letters and an exponent are
  // refused, and so is a number too large for 64 bits.
  for (const char* bad : {"", "abc", "12x", " 12", "1e9", "99999999999999999999999"})
    EXPECT_FALSE(FreeCoinTickMgr::ParseTick(bad).has_value()) << bad;
}

TEST_F(FreeCoinTickTest, FirstCheckOfTheDayShowsThirtyMinutesAndStepsEachSecond) {
  mgr->CheckIsOpenFreeCoinTick();
  EXPECT_TRUE(mgr->tickEnable);
  EXPECT_EQ(SaveTextOf(player->OpenFreeCoinTick()), TodayStamp());
  Play(1.0 / 60);
  EXPECT_EQ(Label(), "30:00");
  EXPECT_TRUE(Shown());
  // The first step comes after a little more than a second of game time; the real clock ran a little more.
  Play(1.1, 0.05);
  // About 1.06 real seconds have passed at the step, which takes one whole second from 1800 and
  // leaves 1799, or 29:59.
  EXPECT_EQ(Label(), "29:59");
  EXPECT_EQ(player->OpenFreeCoinSecons(), 1799);
}

TEST_F(FreeCoinTickTest, ACheckLaterTheSameDayResumesFromTheSavedSeconds) {
  // Ten minutes before 14:00 is 13:50 on the same local day, so the saved 1200 seconds are kept
  // and shown as 20:00 instead of a fresh 30:00.
  player->OpenFreeCoinTick(std::to_string(LocalTime::WallSeconds(LocalTime::Now()) - 600));
  player->OpenFreeCoinSecons(1200);
  mgr->CheckIsOpenFreeCoinTick();
  Play(1.0 / 60);
  EXPECT_EQ(Label(), "20:00");
  // Time in the background counts: ten real seconds pass within one step of game time.
  Play(1.05, 10);
  // Play(1.05, 10) makes 63 frames of about 0.175 real seconds. The step falls near frame 61,
  // after some 10.7 real seconds, and ten whole seconds come off 1200.
  EXPECT_EQ(player->OpenFreeCoinSecons(), 1190);
  EXPECT_EQ(Label(), "19:50");
}

TEST_F(FreeCoinTickTest, RunningOutHidesTheButtonForTheRestOfTheDayAndTheNextDayStartsAgain) {
  player->OpenFreeCoinTick(TodayStamp());
  player->OpenFreeCoinSecons(2);
  mgr->CheckIsOpenFreeCoinTick();
  Play(4.2);
  EXPECT_FALSE(mgr->tickEnable);
  EXPECT_FALSE(Shown());
  // The last step may land past zero, so the saved value is tested as zero or less.
  EXPECT_LE(player->OpenFreeCoinSecons(), 0);
  // With today's stamp and no seconds left, a further check must not begin another countdown.
  mgr->CheckIsOpenFreeCoinTick();
  EXPECT_FALSE(mgr->tickEnable);
  Play(1.0 / 60);
  EXPECT_FALSE(Shown());
  // The next local day (the zone is two hours east: midnight local is 22:00 UTC).
  SetDeviceUtcMs(kJune15NoonUtcMs + 10LL * 3600 * 1000 + 60 * 1000);
  // The date is now 00:01 on 16 June local time while the stamp is from the 15th, so the spent
  // seconds no longer count.
  mgr->CheckIsOpenFreeCoinTick();
  Play(1.0 / 60);
  EXPECT_EQ(Label(), "30:00");
  EXPECT_TRUE(Shown());
  EXPECT_EQ(SaveTextOf(player->OpenFreeCoinTick()), TodayStamp());
}

TEST_F(FreeCoinTickTest, AStampThatIsNotANumberStartsTodaysCountdown) {
  player->OpenFreeCoinTick(std::string("yesterday\n"));
  // Zero seconds under a valid stamp of today would mean a finished countdown; the fresh 30:00
  // shows that the unreadable stamp overrides them.
  player->OpenFreeCoinSecons(0);
  mgr->CheckIsOpenFreeCoinTick();
  Play(1.0 / 60);
  EXPECT_EQ(Label(), "30:00");
  EXPECT_EQ(SaveTextOf(player->OpenFreeCoinTick()), TodayStamp());
  // The line break in the saved text is logged as \x0A, which keeps the message on one line.
  EXPECT_EQ(run->CountLines("is not a number (yesterday\\x0A)"), 1);
}

TEST_F(FreeCoinTickTest, TheButtonFollowsWhetherAVideoCanBeShown) {
  player->AdToken(0);
  mgr->CheckIsOpenFreeCoinTick();
  EXPECT_FALSE(mgr->tickEnable) << "no video: the check does nothing";
  player->AdToken(1);
  mgr->CheckIsOpenFreeCoinTick();
  Play(1.0 / 60);
  ASSERT_TRUE(Shown());
  player->AdToken(0);
  // The button is read with no frame in between, so the handler has to act during Raise itself.
  LorviResponse::OnWatchVideoEnd.Raise();
  EXPECT_FALSE(Shown());
  LorviResponse::OnVideoLoad.Raise();
  EXPECT_FALSE(Shown()) << "a loaded video that cannot be shown keeps it hidden";
  player->AdToken(1);
  LorviResponse::OnVideoLoad.Raise();
  EXPECT_TRUE(Shown());
  mgr->StopFeature();
  player->AdToken(0);
  LorviResponse::OnWatchVideoEnd.Raise();
  EXPECT_TRUE(Shown()) << "a stopped feature leaves the button alone";
}

TEST_F(FreeCoinTickTest, NoStepAndNoSaveWhileTheTimeScaleIsZero) {
  mgr->CheckIsOpenFreeCoinTick();
  Play(1.0 / 60);
  player->OpenFreeCoinSecons(1800);
  engine::Time::SetScale(0);
  // Five seconds of frames pass at scale zero: the real clock moves on, but game time does not, so
  // no step comes due.
  Play(5);
  EXPECT_EQ(Label(), "30:00");
  EXPECT_EQ(player->OpenFreeCoinSecons(), 1800);
  engine::Time::SetScale(1);
  Play(1.1, 0.05);
  // About 6.1 real seconds have passed since the check, 5 of them while paused: 1800 - 6 = 1794,
  // or 29:54.
  EXPECT_EQ(Label(), "29:54") << "the remainder is measured on the real clock, which ran on";
}

TEST_F(FreeCoinTickTest, WithoutALabelTheCheckDoesNothing) {
  mgr->RegisterTextComp(nullptr, nullptr);
  mgr->CheckIsOpenFreeCoinTick();
  EXPECT_FALSE(mgr->tickEnable);
  // The absent stamp shows that the check left before saving anything, so the day's countdown is
  // still unused.
  EXPECT_FALSE(player->OpenFreeCoinTick().has_value());
}

}  // namespace
