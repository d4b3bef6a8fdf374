/*
 * Checks validity windows, picture and daily date rules, and text lookups, using small records
 * built by hand. The fixture first loads an empty registry and pins the current date, because the
 * date results below are judged against 2025-06-15. Play-day results depend instead on the active
 * day count that a test sets before its first check. The lookups need neither; they show which
 * value is chosen and when the answer is null.
 */
#include "content/configuration/LV_ConfigExtension.h"

#include <gtest/gtest.h>

#include "framework/GlobalData.h"
#include "support/empty_data_registry.h"
#include "support/test_world.h"

namespace {

using engine::DateTime;

// Carries the window's ends as raw text, so a case can hold text that is no date or number. The
// getters return references to its own strings, so a Window must outlive any reference taken from
// it.
struct Window : IValidType {
  ValidType type;
  std::string start, end;
  Window(ValidType t, std::string s, std::string e) : type(t), start(std::move(s)), end(std::move(e)) {}
  ValidType GetValidType() const override { return type; }
  const std::string& GetValid_Start() const override { return start; }
  const std::string& GetValid_End() const override { return end; }
};

// The trusted date is the test world's device date, 2025-06-15, at midnight.
class ConfigExtensionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running, so no case is judged against a
    // wrong date.
    ASSERT_TRUE(testing_support::LoadEmptyDataRegistry(world_));
    ASSERT_EQ(LV_ConfigExtension::CurrentDate(), DateTime::Of(2025, 6, 15));
  }
  testing_support::TestWorld world_;
};

TEST_F(ConfigExtensionTest, WindowsOfDatesAndPlayDays) {
  // Day 5 sits on the edges: "5".."5" passes because both ends are included, and "6".."9" has not
  // begun. An end that does not parse makes the window invalid.
  GlobalData::setActiveDayCount(5);
  const struct {
    Window window;
    bool valid;
  } cases[] = {
      {{ValidType::Date, "2025-06-15", "2025-06-15"}, true},
      {{ValidType::Date, "2025-06-15 08:00", "2025-07-01"}, false},  // a start with a time is valid the day after
      {{ValidType::Date, "2025-01-01", "2025-06-14 23:59"}, false},
      {{ValidType::Date, "2025-01-01", "bad"}, false},
      {{ValidType::PlayDays, "5", "5"}, true},
      {{ValidType::PlayDays, "6", "9"}, false},
      {{ValidType::PlayDays, "1", "x"}, false},
      {{ValidType::None, "2025-01-01", "2026-01-01"}, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LV_ConfigExtension::IsValid(&c.window), c.valid) << c.window.start << " .. " << c.window.end;
  }
  EXPECT_FALSE(LV_ConfigExtension::IsValid(nullptr));
  ValidConditionInfo info;
  Window playdays{ValidType::PlayDays, "2", "8"};
  ASSERT_TRUE(LV_ConfigExtension::TryGetValidCondition(&playdays, info));
  // A play-day window fills the play-day fields and leaves the dates at their default value.
  EXPECT_EQ(info.start_playDays, 2);
  EXPECT_EQ(info.end_date, DateTime());
}

TEST_F(ConfigExtensionTest, PictureAndDailyRules) {
  GlobalData::setActiveDayCount(3);
  PictureData p;
  p.validDate = DateTime::Of(2025, 6, 1);
  p.endDate = DateTime::Of(2025, 6, 15);
  EXPECT_TRUE(LV_ConfigExtension::IsDateValid(&p)) << "an end at midnight is still valid that day";
  p.endDate = DateTime::Of(2025, 6, 14);
  EXPECT_FALSE(LV_ConfigExtension::IsDateValid(&p));

  p.validDateForPlayDays = 0;
  p.endDateForPlayDays = 100;
  EXPECT_FALSE(LV_ConfigExtension::IsPlaydaysValid(&p)) << "play day 0 never starts";
  p.validDateForPlayDays = 3;
  p.endDateForPlayDays = 2147483647;
  EXPECT_TRUE(LV_ConfigExtension::IsPlaydaysValid(&p));

  // The start itself is not yet out; one second later is. The next check only compares the day, so
  // 20:00 on 1 June still counts as the start day.
  EXPECT_FALSE(LV_ConfigExtension::IsOutOfStartDay(&p, p.validDate));
  EXPECT_TRUE(LV_ConfigExtension::IsOutOfStartDay(&p, p.validDate.AddSeconds(1)));
  EXPECT_TRUE(LV_ConfigExtension::IsValidStartOnThisDay(&p, p.validDate.AddHours(20)));

  DailyConfig daily;
  daily.date = DateTime::Of(2025, 6, 15);
  EXPECT_TRUE(LV_ConfigExtension::IsDateValid(&daily));
  daily.date = DateTime::Of(2025, 6, 16);
  EXPECT_FALSE(LV_ConfigExtension::IsDateValid(&daily));

  PictureData named;
  named.nameID = "cat_zb01";
  EXPECT_TRUE(LV_ConfigExtension::IsAuthorised(&named));
  named.nameID = "cat";
  EXPECT_FALSE(LV_ConfigExtension::IsAuthorised(&named));
}

TEST_F(ConfigExtensionTest, TextLookups) {
  LanguageData row;
  row.c_english = "Hello";
  row.c_german = "Hallo";
  // The first star follows the returned pointer and the second reads the column's value. A null
  // pointer therefore means no row, while an unknown language number gives the English column.
  EXPECT_EQ(**LV_ConfigExtension::GetLanguageText(&row, LanguageType::german), "Hallo");
  EXPECT_EQ(**LV_ConfigExtension::GetLanguageText(&row, static_cast<LanguageType>(17)), "Hello");
  EXPECT_EQ(LV_ConfigExtension::GetLanguageText(nullptr, LanguageType::english), nullptr);

  StoryItemConfig item;
  item.collections = std::vector<std::string>{"key", "gem", "key"};
  item.text_collections = std::vector<std::string>{"A key", "A gem"};
  EXPECT_EQ(*LV_ConfigExtension::GetCollectionText(&item, "key"), "A key") << "the first position wins";
  EXPECT_EQ(*LV_ConfigExtension::GetCollectionText(&item, "gem"), "A gem");
  EXPECT_EQ(LV_ConfigExtension::GetCollectionText(&item, "coin"), nullptr);
  // "late" becomes the fourth collection, index 3, but there are only two texts, so the name is
  // found and still has no text.
  item.collections->push_back("late");
  EXPECT_EQ(LV_ConfigExtension::GetCollectionText(&item, "late"), nullptr) << "the text list is shorter";
}

}  // namespace
