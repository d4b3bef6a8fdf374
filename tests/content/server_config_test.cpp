/*
 * Checks how server values reach the game's settings: built-in defaults, values received during a
 * run, and values saved for the next run. Tests call StartRun to build the store, pass values in
 * through Receive and read them back through ServerConfigHelper. Most settings change as soon as a
 * value arrives, while the next-run ones need a checkpoint event and another StartRun. Received
 * values stay in place until the next StartRun, so the order of steps inside a test matters.
 */
#include "content/configuration/ServerConfig.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads_analytics/ExtraConfigManager.h"
#include "framework/GlobalData.h"
#include "content/configuration/ServerConfigHelper.h"
#include "framework/hubs/GameResponse.h"
#include "framework/GamePrefs.h"
#include "support/test_world.h"

namespace {

// Both singletons outlive a single test, so they are reset before and after each one; otherwise
// values received in one test would show up in the next.
class ServerConfigTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ExtraConfigManager::ResetForTests();
    ServerConfig::ResetInstanceForTests();
  }
  void TearDown() override {
    ServerConfig::ResetInstanceForTests();
    ExtraConfigManager::ResetForTests();
  }
  // Starts the store with its defaults and the next-run values as a new run would.
  void StartRun() {
    // Only the objects in memory are dropped here. The saved preferences are left alone, which is
    // what lets a test carry values from one run to the next.
    ServerConfig::ResetInstanceForTests();
    ExtraConfigManager::ResetForTests();
    ServerConfig::Instance();
    ExtraConfigManager::Instance().Init();
  }
  // The map is a local handed over by pointer, so the manager has to take what it needs before the
  // call returns.
  static void Receive(const std::vector<std::pair<std::string, std::string>>& values) {
    SDK::ServerConfigMap map;
    for (const auto& [k, v] : values) map.emplace_back(k, v);
    ExtraConfigManager::Instance().OnSDKReceiveServerConfig(&map);
  }
  testing_support::TestWorld world_;
};

TEST_F(ServerConfigTest, NoThanksDelayByActiveDay) {
  struct Case {
    const char* value;
    int day;
    float seconds;
  };
  // An entry reads from;to;seconds, with the upper day excluded: day 1 falls in 0;2;1 and gives 1,
  // while day 2 already falls in 2;4;2 and gives 2. Days 60 and 500 lie past each range and take
  // the last entry's 3. In the final row the empty pieces drop out, leaving 1;5;9, and day 0 is
  // below 1, so the fallback gives 9.
  const Case cases[] = {
      {"0;2;1|2;4;2|4;60;3", 0, 1},  {"0;2;1|2;4;2|4;60;3", 1, 1},
      {"0;2;1|2;4;2|4;60;3", 2, 2},  {"0;2;1|2;4;2|4;60;3", 3, 2},
      {"0;2;1|2;4;2|4;60;3", 4, 3},  {"0;2;1|2;4;2|4;60;3", 59, 3},
      {"0;2;1|2;4;2|4;60;3", 60, 3}, {"0;2;1|2;4;2|4;60;3", 500, 3},
      {"0;2|3;4;5", 3, 5},      // the first entry has two numbers: skipped
      {"0;2|3;4;5", 0, 5},      // no match: the last entry
      {"a;2;1|1;;;5;9", 0, 9},  // empty pieces are ignored; a non-number entry is skipped
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(NoThanksConfig::Parse(c.value).TryGetShowTime(c.day), c.seconds) << c.value << " day " << c.day;
  }
  EXPECT_FLOAT_EQ(NoThanksConfig::Parse("").TryGetShowTime(3), 0);

  // Through the store: the built-in default by the active-day counter.
  StartRun();
  // Day 3 gives 2 seconds by default; the received range 0 to 100 also covers day 3 and replaces
  // that with 7 in the same run.
  GlobalData::setActiveDayCount(3);
  EXPECT_FLOAT_EQ(ServerConfigHelper::GetNoThanks_Showtime(), 2);
  Receive({{"noThanks_showtime", "0;100;7"}});
  EXPECT_FLOAT_EQ(ServerConfigHelper::GetNoThanks_Showtime(), 7);
}

TEST_F(ServerConfigTest, SwitchDefaultsAndParsedValues) {
  StartRun();
  struct Case {
    const char* name;
    // A callable and not a stored result, because the same setting is read once before and once
    // after the value arrives.
    std::function<std::string()> read;
    std::string byDefault;
    std::pair<std::string, std::string> received;
    std::string parsed;
  };
  const auto b = [](bool v) { return std::string(v ? "true" : "false"); };
  // Numbers are compared as text so that one table can hold switches, floats and integers; both
  // sides go through the same conversion.
  const auto f = [](float v) { return std::to_string(v); };
  // The rows share one store and must keep their order. The unreadable no-ad time starts from the
  // 2.5 left by the row above, then falls back to the default 10, not to 2.5. Likewise the
  // lower-case layout row starts from the 1 set by "B". A new row for a key already used must
  // expect the earlier row's result as its default.
  const Case cases[] = {
      {"auto_switch",
       [&] { return b(ServerConfigHelper::GetSetting_AutoSwitch()); },
       "true",
       {"auto_switch", "0"},
       "false"},
      {"number_switch",
       [&] { return b(ServerConfigHelper::GetSetting_NumberSwitch()); },
       "true",
       {"number_switch", "x"},
       "true"},
      {"foreground ad",
       [&] { return b(ServerConfigHelper::GetEnterForegroundInterstitial_MainSwitch()); },
       "false",
       {"enterForegroundInterstitial", "1"},
       "true"},
      {"reward video",
       [&] { return b(ServerConfigHelper::IsEnterPicture_Rewardvideo()); },
       "false",
       {"enterPicture_rewardvideo", "1"},
       "true"},
      {"popup like",
       [&] { return b(ServerConfigHelper::ShouldPopupLike()); },
       "false",
       {"PopupLike_Switch", "1"},
       "true"},
      {"remove mark",
       [&] { return b(ServerConfigHelper::GetRemovemarkSwitch()); },
       "true",
       {"removemark_switch", "2"},
       "false"},
      {"no-ad type",
       [&] { return b(ServerConfigHelper::UseNewNOADPopWindow()); },
       "false",
       {"No_ad_type", "1"},
       "true"},
      {"no-ad time", [&] { return f(ServerConfigHelper::NoADCountValue()); }, f(10), {"No_ad_time", "2.5"}, f(2.5f)},
      {"no-ad time unreadable",
       [&] { return f(ServerConfigHelper::NoADCountValue()); },
       f(2.5f),
       {"No_ad_time", "soon"},
       f(10)},
      {"layout B",
       [&] { return std::to_string(ServerConfigHelper::UseNewOrOldPaintView()); },
       "0",
       {"gameplay_layout", "B"},
       "1"},
      {"layout b (lower case)",
       [&] { return std::to_string(ServerConfigHelper::UseNewOrOldPaintView()); },
       "1",
       {"gameplay_layout", "b"},
       "0"},
      {"music", [&] { return ServerConfigHelper::GetBgMusicName(); }, "close", {"bg_music", "rain"}, "rain"},
      {"minimap", [&] { return b(ServerConfigHelper::GetMiniMapSwitch()); }, "true", {"minimap", "0"}, "false"},
      {"hint duration",
       [&] { return f(ServerConfigHelper::GetHintToolDuration()); },
       f(10),
       {"PopupAdControl", "Duration,4"},
       f(4)},
      {"hint balance",
       [&] { return b(ServerConfigHelper::GetCanShowHintAward()); },
       "true",
       {"hint_balance", "0"},
       "false"},
      {"recommend",
       [&] { return b(ServerConfigHelper::ShouldRecommendPicOnFinishPaint()); },
       "false",
       {"newuser_feature", "0"},
       "true"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.read(), c.byDefault) << c.name << " (default)";
    Receive({c.received});
    EXPECT_EQ(c.read(), c.parsed) << c.name;
  }
  EXPECT_EQ(ServerConfigHelper::GetRoomGroupSortType(""), 2);
  // No row above sends a menu value, so this is the built-in list, and its order is compared too.
  EXPECT_EQ(ServerConfigHelper::GetAndParseBottomMainMenuTypes(),
            (std::vector<BottomMainMenuType>{BottomMainMenuType::Gallery, BottomMainMenuType::Discovery,
                                             BottomMainMenuType::FaceBookAct, BottomMainMenuType::Mine}));
}

TEST_F(ServerConfigTest, NextRunValuesTakeEffectOnlyAfterACheckpointAndARestart) {
  StartRun();
  EXPECT_TRUE(ServerConfigHelper::GetTopBannerSwitch());
  EXPECT_FALSE(ServerConfigHelper::GetResumeSwitch());
  Receive({{"resume", "1"}, {"banner_switch", "0"}});
  EXPECT_FALSE(ServerConfigHelper::GetResumeSwitch()) << "not in this run";

  StartRun();  // no checkpoint happened: nothing was kept
  EXPECT_FALSE(ServerConfigHelper::GetResumeSwitch());

  // Sent again because StartRun rebuilt the manager and the first values went with it.
  Receive({{"resume", "1"}, {"banner_switch", "0"}});
  RaiseEvent(GameResponse::Data::onSaveGameDataCheckPoint);
  EXPECT_FALSE(ServerConfigHelper::GetResumeSwitch());
  StartRun();
  EXPECT_TRUE(ServerConfigHelper::GetResumeSwitch());
  EXPECT_FALSE(ServerConfigHelper::GetTopBannerSwitch());

  // A checkpoint in a run whose service never answered keeps the saved values.
  RaiseEvent(GameResponse::Data::onSaveGameDataCheckPoint);
  StartRun();
  EXPECT_TRUE(ServerConfigHelper::GetResumeSwitch());

  // The saved values held resume on and the banner off. Once their JSON can't be parsed, both
  // settings return to their defaults, and the error is expected before StartRun because the text
  // is read there.
  GamePrefs::SetString(SpecialConfig::kPrefsKey, "{damaged");
  world_.ExpectLog(engine::LogType::Error, "JSON parse failed");
  StartRun();
  EXPECT_FALSE(ServerConfigHelper::GetResumeSwitch());
  EXPECT_TRUE(ServerConfigHelper::GetTopBannerSwitch());
}

TEST_F(ServerConfigTest, IntegerListsAreSortedAndCached) {
  StartRun();
  // The miss isn't remembered: the same name gives a list once a value has arrived.
  EXPECT_EQ(ServerConfigHelper::GetFirebase_Ints("levels"), nullptr);
  Receive({{"levels", "5;x;1;;3"}});
  auto list = ServerConfigHelper::GetFirebase_Ints("levels");
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(*list, (std::vector<int>{1, 3, 5}));
  // The list parsed first is kept for its name, so a later value in the same run doesn't change
  // it.
  Receive({{"levels", "9"}});
  EXPECT_EQ(*ServerConfigHelper::GetFirebase_Ints("levels"), (std::vector<int>{1, 3, 5}));
  EXPECT_EQ(ServerConfigHelper::GetFirebase_Ints(""), nullptr);
}

TEST_F(ServerConfigTest, FirebaseHourGateUsesTheHoursComponent) {
  EXPECT_FALSE(ServerConfigHelper::CheckCanSendFirebase(2));  // no registration date
  // 26 hours is one day and 2 hours, so the hours component is 2, which passes for 2 and fails for
  // 1. The moments that pass before the check only add to the 26 hours and leave the component at
  // 2.
  GlobalData::SetRegisterDateTime(LocalTime::Now().AddHours(-26));
  EXPECT_TRUE(ServerConfigHelper::CheckCanSendFirebase(2));
  EXPECT_FALSE(ServerConfigHelper::CheckCanSendFirebase(1));
}

}  // namespace
