/*
 * Checks the DataHelper answers on texts, time, player counters, cross promotion and the click
 * cool-down. Without a DataManager they must be neutral defaults and must not create one; after
 * LoadWith() they come from the loaded document and the player's save. The tests share the static
 * lastGlobalClickTime, which SetUp() clears.
 */
#include "content/catalogue/DataHelper.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "content/configuration/CrossPromotionRemote.h"
#include "content/catalogue/DataManager.h"
#include "content_startup.h"
#include "player_save_neutral_cases.h"
#include "framework/hubs/LorviResponse.h"
#include "content/agents/LV_PlayerConfigAgent.h"
#include "support/test_world.h"

namespace {

class DataHelperTest : public ::testing::Test {
 protected:
  // The click time is static and outlives a test; a value left by an earlier one would be compared
  // with this test's clock.
  void SetUp() override { DataHelper::lastGlobalClickTime = 0; }
  // The argument must hold at least one complete JSON object, because a comma is always written
  // before it.
  void LoadWith(const std::string& global) {
    content_startup::LoadBuiltIn(world_, R"({"Global": [{"c_id": 0, "c_data": "1"}, )" + global +
                                             R"(], "Picture": [{"c_name": "p", "c_class": "Animals"}]})");
  }
  testing_support::TestWorld world_;
};

TEST_F(DataHelperTest, NeutralAnswersWithoutTheRegistry) {
  ASSERT_EQ(DataManager::InstanceNotAutoCreate(), nullptr);
  struct Case {
    const char* name;
    std::function<bool()> neutral;
  } cases[] = {
      {"GetLocalizationText", [] { return DataHelper::GetLocalizationText("hello").empty(); }},
      {"GetCurrentLanguage", [] { return DataHelper::GetCurrentLanguage() == LanguageType::english; }},
      {"GetLanguageText", [] { return DataHelper::GetLanguageText() == "c_english"; }},
      {"GetGlobalConfigStr", [] { return !DataHelper::GetGlobalConfigStr(6); }},
      {"GetTodayCoverList", [] { return DataHelper::GetTodayCoverList() == nullptr; }},
      {"GetTodayBannerConfigs", [] { return DataHelper::GetTodayBannerConfigs() == nullptr; }},
      {"RefreshBanner",
       [] {
         // There is no answer to compare, so the row passes once the call has returned.
         DataHelper::RefreshBanner(engine::DateTime::Of(2025, 6, 15));
         return true;
       }},
      {"GetNowTime", [] { return DataHelper::GetNowTime() == engine::DateTime::Of(2025, 6, 15, 12); }},
      {"GetNowTimeExactly", [] { return DataHelper::GetNowTimeExactly() == engine::DateTime::Of(2025, 6, 15, 12); }},
  };
  for (const Case& c : cases) EXPECT_TRUE(c.neutral()) << c.name;
  // The shared player-save cases run before the last check, so it covers them too.
  for (const content_cases::NeutralCase& c : content_cases::PlayerSaveNeutralCases())
    EXPECT_TRUE(c.neutral()) << c.name;
  EXPECT_EQ(DataManager::InstanceNotAutoCreate(), nullptr);  // no query created the registry
}

TEST_F(DataHelperTest, WithTheRegistryAnswersComeFromTheAgents) {
  // Inside the raw string the JSON holds two backslashes and an n, which parse to one backslash
  // and an n. The lookup then turns that pair into a real line break, as the next check shows.
  LoadWith(R"({"c_id": 6, "c_data": "first\\nsecond"})");
  EXPECT_EQ(DataHelper::GetGlobalConfigStr(6), "first\nsecond");
  EXPECT_FALSE(DataHelper::GetGlobalConfigStr(7));
  EXPECT_EQ(DataHelper::GetNowTime(), engine::DateTime::Of(2025, 6, 15));  // the trusted date: midnight
  // Here the two clocks differ, midnight against noon, while both give noon when there is no
  // registry.
  EXPECT_EQ(DataHelper::GetNowTimeExactly(), engine::DateTime::Of(2025, 6, 15, 12));
  DataHelper::RecordPictureEnterCount("p");
  EXPECT_EQ(DataHelper::GetPictureEnterCount("p"), 1);
  EXPECT_EQ(DataHelper::GetCoin(), DataHelper::GetAdToken());
  EXPECT_EQ(DataHelper::GetDisFirstOpenDays(), 0);  // a new save is opened today
  EXPECT_TRUE(DataHelper::CheckTutorialSort());
  EXPECT_TRUE(DataHelper::GetTodayBannerConfigs()->empty());
}

TEST_F(DataHelperTest, AnUnparsableFirstOpenTickCountsDayZero) {
  LoadWith(R"({"c_id": 6, "c_data": "x"})");
  LV_PlayerConfigAgent* player = DataManager::Instance()->playerDataProxy();
  world_.ExpectLog(engine::LogType::Warning, "first-open tick");
  player->FirstOpenTick(std::string("soon"));
  EXPECT_EQ(DataHelper::GetDisFirstOpenDays(), 0);
  // The tick is text in whole seconds, hence the division of the milliseconds by 1000.
  player->FirstOpenTick(std::to_string(engine::DateTime::Of(2025, 6, 12, 13).ToUnixMs() / 1000));
  EXPECT_EQ(DataHelper::GetDisFirstOpenDays(), 2);  // 2 days 23 hours, truncated
  // The same check is true on day zero in the test above and false here on day two.
  EXPECT_FALSE(DataHelper::CheckTutorialSort());
}

// The language list is split at commas, and spaces and case are ignored. In "klingon, German ,
// ENGLISH" the first name is skipped and the last one matches the current language, so the
// promotion opens with its URL and its days.
TEST_F(DataHelperTest, CrossPromotionFollowsTheCurrentLanguageAndSkipsUnknownNames) {
  LoadWith(R"({"c_id": 6, "c_data": "x"})");
  LV_PlayerConfigAgent* player = DataManager::Instance()->playerDataProxy();
  // Counts the end signal: one for the matching configuration, and no second one when the language
  // does not match.
  int ends = 0;
  auto connection = LorviResponse::OnProcessPromotionRemoteConfigEnd.Connect([&] { ++ends; });
  CrossPromotionRemote config;
  config.android_open = true;
  config.android_url = "https://example.invalid/app";
  config.android_languages = "klingon, German , ENGLISH";
  config.condition_days = 3;
  DataHelper::ProcessPromotionRemoteConfig(config);
  EXPECT_TRUE(player->OpenCrossPromotion());
  EXPECT_EQ(player->OpenCrossPromotionURL(), "https://example.invalid/app");
  EXPECT_EQ(player->Cross_condition_days(), 3);
  EXPECT_EQ(ends, 1);

  // android_open is still true from above, so only the language list can close the promotion.
  config.android_languages = "german,french";  // open, but not for this language
  DataHelper::ProcessPromotionRemoteConfig(config);
  EXPECT_FALSE(player->OpenCrossPromotion());
  EXPECT_EQ(ends, 1);
}

// Two frames of 0.3 bring the clock to about 0.6, past the half second, so the first click counts
// and its time is kept. The next call in the same frame is refused. Two more frames add another
// 0.6 and a click counts again; a single frame of 0.3 would be too short.
TEST_F(DataHelperTest, ClickCoolDownOnTheGameClock) {
  EXPECT_FALSE(DataHelper::CheckAndSetClickGolalCD());  // the first half second of the clock
  world_.SetFrameDelta(0.3);
  world_.StepFrames(2);
  EXPECT_TRUE(DataHelper::CheckAndSetClickGolalCD());
  EXPECT_FALSE(DataHelper::CheckAndSetClickGolalCD());
  world_.StepFrames(2);
  EXPECT_TRUE(DataHelper::CheckAndSetClickGolalCD());
}

}  // namespace
