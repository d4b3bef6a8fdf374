/*
 * Follows the remote settings store from its built-in defaults, through the server maps merged
 * over them, to what depends on it: typed reads, the active-day count, and the gates that send
 * launch events. A test calls Init first, because that lays down the defaults, then usually hands
 * over a server map and reads back values or recorded events. The store, the run flags and the
 * clock are global, so the fixture resets them before and after each test and pins the time to
 * noon on 15 June 2024.
 */
#include "ads_analytics/ExtraConfigManager.h"
#include "ads_analytics/StatisticsHelper.h"
#include "analytics_fixture.h"
#include "framework/GlobalData.h"
#include "framework/hubs/GameResponse.h"
#include "app_shell/prefs_fixture.h"
#include "framework/GamePrefs.h"

namespace {

class ExtraConfigTest : public PrefsTest {
 protected:
  void SetUp() override {
    PrefsTest::SetUp();
    // Called as a static helper because this fixture derives from PrefsTest, not from
    // AnalyticsTest.
    AnalyticsTest::ResetAll();
    ExtraConfigManager::ResetForTests();
    SDK::LV_SDKMgrr::ResetForTests();
    StatisticsHelper::ResetForTests();
    GlobalData::ResetRunFlags();
    // A fixed zone keeps the calendar-day tests independent of the machine's own. It has to be set
    // before SetNow, which converts local time through the current zone.
    LocalTime::SetZone(LocalTime::FixedZone(3600));
    SetNow(2024, 6, 15, 12);
  }
  void TearDown() override {
    ExtraConfigManager::ResetForTests();
    SDK::LV_SDKMgrr::ResetForTests();
    StatisticsHelper::ResetForTests();
    GlobalData::ResetRunFlags();
    LocalTime::Reset();
    AnalyticsTest::ResetAll();
    PrefsTest::TearDown();
  }
  // Freezes the clock at a local time. The seconds are captured by value and multiplied by 1000
  // for a clock in milliseconds, so time stands still until the next call.
  void SetNow(int y, int m, int d, int h) {
    int64_t utc = GameUtil_UtcOf(engine::DateTime::Of(y, m, d, h));
    LocalTime::SetClock([utc] { return utc * 1000; });
  }
  static int64_t GameUtil_UtcOf(engine::DateTime local) { return LocalTime::UtcSecondsFromLocal(local); }
  // Looks the singleton up at each use instead of keeping a pointer across ResetForTests.
  struct StoreRef {
    ExtraConfigManager* operator->() const { return &ExtraConfigManager::Instance(); }
  } store;
};

TEST_F(ExtraConfigTest, DefaultsBeforeAnyServerMap) {
  std::vector<bool> refreshes;
  auto c = GameResponse::Common::onRefreshExtraConfig.Connect(
      [&](const std::shared_ptr<RefreshExtraConfigArgs>& a) { refreshes.push_back(a->isOnInitDefaultData); });
  store->Init();
  EXPECT_EQ(refreshes, std::vector<bool>{true});
  EXPECT_EQ(store->GetConfigStr("AdControl", "OffTime"), "40");
  EXPECT_EQ(store->GetConfigStr("Rate", "LoopRate"), "2");
  EXPECT_EQ(store->GetConfigStr("PopupAdControl", "Duration"), "10");
  EXPECT_EQ(store->GetConfigStr_NoSubKey("noThanks_showtime"), "0;2;1|2;4;2|4;60;3");
  EXPECT_EQ(store->GetConfigStr_NoSubKey("inter_start"), std::nullopt);
  EXPECT_EQ(store->GetConfigStr("", "Switch"), std::nullopt);
  EXPECT_EQ(store->GetConfigStr("AdControl", ""), std::nullopt);
  // A key without a default leaves x at 2; OnTime has one, so the next read overwrites x with 5.
  int x = 2;
  store->GetInt_NoSubKey("inter_start", x);
  EXPECT_EQ(x, 2);
  store->GetInt("AdControl", "OnTime", x);
  EXPECT_EQ(x, 5);
}

TEST_F(ExtraConfigTest, ServerMapsMergeKeyByKey) {
  store->Init();
  std::vector<bool> refreshes;
  auto c = GameResponse::Common::onRefreshExtraConfig.Connect(
      [&](const std::shared_ptr<RefreshExtraConfigArgs>& a) { refreshes.push_back(a->isOnInitDefaultData); });
  // A group's value is a flat list of alternating keys and values: "Switch,0,Time,45" sets Switch
  // to 0 and Time to 45. "RateSwitch,0,FirstRate" has three items, so RateSwitch keeps its default
  // 1. "Switch,0,,Times,4" has four once the empty one is dropped, so it is accepted.
  SDK::ServerConfigMap server{{"RewardAdControl", "Switch,0,Time,45"},
                              {"inter_start", "3"},
                              {"hintpostion", ""},
                              {"Rate", "RateSwitch,0,FirstRate"},
                              {"PopupAdControl", "Switch,0,,Times,4"},
                              {"bucket_color", std::nullopt}};
  store->OnSDKReceiveServerConfig(&server);
  EXPECT_EQ(refreshes, std::vector<bool>{false});
  EXPECT_EQ(store->GetConfigStr("RewardAdControl", "Switch"), "0");
  EXPECT_EQ(store->GetConfigStr("RewardAdControl", "Time"), "45");
  EXPECT_EQ(store->GetConfigStr("AdControl", "Switch"), "1");  // other groups keep their defaults
  EXPECT_EQ(store->GetConfigStr_NoSubKey("inter_start"), "3");
  EXPECT_EQ(store->GetConfigStr_NoSubKey("hintpostion"), std::nullopt);
  EXPECT_EQ(store->GetConfigStr("Rate", "RateSwitch"), "1");        // odd item count: the whole value is dropped
  EXPECT_EQ(store->GetConfigStr("PopupAdControl", "Switch"), "0");  // empty items are dropped first
  EXPECT_EQ(store->GetConfigStr("PopupAdControl", "Times"), "4");

  store->OnSDKReceiveServerConfig(nullptr);  // nothing, no event
  EXPECT_EQ(refreshes.size(), 1u);
}

TEST_F(ExtraConfigTest, TypedReadsLeaveTheCallersValueWhenUnreadable) {
  store->Init();
  SDK::ServerConfigMap server{{"RewardAdControl", "Time,abc,Rate,1.5"}, {"No_ad_time", "7.25"}, {"bucket_gap", "12x"}};
  store->OnSDKReceiveServerConfig(&server);
  int x = 9;
  store->GetInt("RewardAdControl", "Time", x);
  EXPECT_EQ(x, 9);
  store->GetInt("RewardAdControl", "Rate", x);  // a decimal is not an integer
  EXPECT_EQ(x, 9);
  float f = 10.f;
  store->GetFloat("RewardAdControl", "Rate", f);
  EXPECT_FLOAT_EQ(f, 1.5f);
  store->GetFloat_NoSubKey("No_ad_time", f);
  EXPECT_FLOAT_EQ(f, 7.25f);
  // The whole text must be a number: "12x" is not read as 12, so x still holds its first value.
  store->GetInt_NoSubKey("bucket_gap", x);
  EXPECT_EQ(x, 9);
}

TEST_F(ExtraConfigTest, HostServerConfigReachesTheStore) {
  store->Init();
  // The JSON goes in at the SDK manager, not at the store, so this covers the parsing and the
  // hand-over between them.
  SDK::LV_SDKMgrr::Instance()->GetAdServerConfig(R"({"AdControl":"OffTime,60","inter_start":"4"})");
  EXPECT_EQ(store->GetConfigStr("AdControl", "OffTime"), "60");
  EXPECT_EQ(store->GetConfigStr_NoSubKey("inter_start"), "4");
}

TEST_F(ExtraConfigTest, ActiveDaysCountOncePerCalendarDay) {
  store->Init();
  EXPECT_TRUE(GlobalData::isNewUser);
  EXPECT_EQ(GlobalData::activeDayCount(), 1);
  engine::DateTime registered;
  EXPECT_TRUE(GlobalData::TryGetRegisterDateTime(registered));
  EXPECT_EQ(registered, engine::DateTime::Of(2024, 6, 15, 12));

  // Each row plays a new launch: the store and run flags are reset while the saved prefs stay.
  // Midnight on the 16th counts although only an hour has passed since the launch at 23:00, 18:00
  // that day adds nothing, and the 18th adds one even though the 17th was skipped. The count is of
  // days with a launch, not of days elapsed.
  struct Start {
    int day, hour, count;
  } starts[] = {{15, 23, 1}, {16, 0, 2}, {16, 18, 2}, {18, 9, 3}};
  for (const auto& s : starts) {
    ExtraConfigManager::ResetForTests();
    GlobalData::ResetRunFlags();
    SetNow(2024, 6, s.day, s.hour);
    ExtraConfigManager::Instance().Init();
    EXPECT_FALSE(GlobalData::isNewUser);
    EXPECT_EQ(GlobalData::activeDayCount(), s.count) << s.day << " " << s.hour;
  }
  // The last login is kept as a bare date: the launch at 9:00 reads back without its hour.
  EXPECT_EQ(GlobalData::lastLoginDateTime(), engine::DateTime::Of(2024, 6, 18));
}

TEST_F(ExtraConfigTest, VersionEventAfterTheDataLoad) {
  store->Init();
  RaiseEvent(GameResponse::Common::onDataInitFinish);  // a new user: the start version
  auto props = platform::EventRecorder::Get().NamesOf(platform::EventRecorder::kNotSent);
  EXPECT_EQ(props, std::vector<std::string>{"property:start_version"});
  EXPECT_EQ(platform::EventRecorder::Get().EventsOf(platform::EventRecorder::kNotSent)[0].params["value"],
            "editor_ver");
  EXPECT_EQ(GlobalData::lastLoginGameVersion(), "editor_ver");

  platform::EventRecorder::Get().Clear();
  // Plays a returning player within the same run; the saved version is already the current one,
  // "editor_ver".
  GlobalData::isNewUser = false;
  store->OnDataInitFinish();  // versions never compare Smaller: no update event
  EXPECT_TRUE(platform::EventRecorder::Get().EventsOf(platform::EventRecorder::kNotSent).empty());
}

TEST_F(ExtraConfigTest, PlayDaysGateSendsOnlyNewThresholds) {
  store->Init();
  // With 5 active days and 1 as the last threshold sent, "7;1;3" lets only 3 through: 7 is still
  // ahead and 1 has already gone out. The 3 is then saved as the new last threshold. The list need
  // not be sorted.
  GlobalData::setActiveDayCount(5);
  GamePrefs::SetInt("_firebase_playDays_lastSendDayCount", 1);
  SDK::ServerConfigMap server{{"playdays", "7;1;3"}};
  store->OnSDKReceiveServerConfig(&server);
  EXPECT_EQ(platform::EventRecorder::Get().NamesOf(platform::EventRecorder::kNotSent),
            std::vector<std::string>{"launch:playdays_3"});
  EXPECT_EQ(GamePrefs::GetInt("_firebase_playDays_lastSendDayCount"), 3);
  store->OnSDKReceiveServerConfig(&server);  // at most once per run
  EXPECT_EQ(platform::EventRecorder::Get().NamesOf(platform::EventRecorder::kNotSent).size(), 1u);
}

TEST_F(ExtraConfigTest, HourGatesCountWholeHoursSinceRegistration) {
  store->Init();            // registered 2024-06-15 12:00
  SetNow(2024, 6, 16, 18);  // 30 hours later
  SDK::ServerConfigMap server{{"enter_app_hours", "24;48"}};
  store->OnSDKReceiveServerConfig(&server);
  // Drops what the map's arrival recorded, so the list below shows Send_Enter alone. This gate
  // works the other way round from the play-days one: a threshold the player has not reached yet
  // is the one that is sent.
  platform::EventRecorder::Get().Clear();
  StatisticsHelper::Send_Enter(StatisticsHelper::EnterType::app);
  // 24 h is behind the player (the 0-23 hours part of 30 h, 6, would have let it through); 48 h is ahead. The base
  // manager also keeps the host-analytics event it does not send.
  EXPECT_EQ(platform::EventRecorder::Get().NamesOf(platform::EventRecorder::kNotSent),
            (std::vector<std::string>{"host_event:enter", "launch:enter_app", "launch:enter_app_48"}));
}

}  // namespace
