/*
 * Checks how the time of the next reminder is worked out from the player's logins and which text
 * goes with it. GetPushTime counts a login under its part of the day and notes its hour; the part
 * with the most logins gives an average hour, and the plan holds the hours from the login to that
 * hour on the next day. PushPlanTest does this without a registry, so its plans carry no text.
 * PushTextsTest first loads a document and checks how its texts are split, grouped, translated and
 * drawn.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "content/catalogue/DataManager.h"
#include "content_startup.h"
#include "content/agents/LV_TuisongConfigAgent.h"
#include "content/configuration/PushRecordData.h"
#include "content/agents/LV_PlayerConfigAgent.h"
#include "support/test_world.h"

namespace {

using Part = PushRecordData::TimePartType;

// Logins are far after the device clock, so the delay is measured from the login itself.
engine::DateTime At(int hour, int minute = 0, int day = 10) { return engine::DateTime::Of(2030, 3, day, hour, minute); }

// Each test gets its own world, so a device clock set by one test does not reach the next.
class PushPlanTest : public ::testing::Test {
 protected:
  testing_support::TestWorld world_;
};

TEST_F(PushPlanTest, DelayIsTheHoursComponentToTheHourOnTheNextDay) {
  // The delay is the span to the target hour on the next day, with full days dropped and minutes
  // cut off. From 9:30 to 21:00 on the next day is 35 h 30 min, less a day 11 h 30 min, so 11.
  // From 10:00 to 10:00 is exactly one day, so 0.
  struct Case {
    int hour, minute, target, delay;
  } cases[] = {
      {9, 30, 21, 11}, {22, 30, 21, 22}, {14, 10, 14, 23}, {10, 0, 10, 0}, {23, 59, 0, 8},  // 0 is the default 8
  };
  for (const Case& c : cases) {
    PushRecordData record;
    record.mCurLoginRecord = At(c.hour, c.minute);
    EXPECT_EQ(record.DelayToHour(c.target), c.delay) << c.hour << ":" << c.minute << " to " << c.target;
  }
}

TEST_F(PushPlanTest, ADeviceClockLaterThanTheLoginIsTheBase) {
  // The clock stands at 22:30, after the 9:30 login, and 22 h 30 min to 21:00 on the next day
  // gives 22. Counted from the login it would be 11, as in the table above.
  world_.SetDeviceUtcMs(At(22, 30).ToUnixMs());
  PushRecordData record;
  record.mCurLoginRecord = At(9, 30);
  EXPECT_EQ(record.DelayToHour(21), 22);
}

TEST_F(PushPlanTest, DayPartsOfEveryHour) {
  // Both ends of each part belong to it: 6 to 12, 13 to 18 and 19 to 22. Hours 23 and 0 to 5 are
  // left for Others.
  for (int h = 0; h < 24; ++h) {
    Part expected = h >= 6 && h <= 12    ? Part::Morning
                    : h >= 13 && h <= 18 ? Part::Afternoon
                    : h >= 19 && h <= 22 ? Part::Evening
                                         : Part::Others;
    EXPECT_EQ(PushRecordData::PartOfHour(h), expected) << h;
  }
}

TEST_F(PushPlanTest, FirstStartAtTenPastTwoPlansTheAfternoonIn23Hours) {
  PushRecordData record;
  // The call records the login and then plans from the updated record. The single hour 14 is its
  // own average, and 14:10 to 14:00 on the next day is 23 h 50 min, cut to 23.
  PushResultInfo plan = record.GetPushTime(At(14, 10));
  EXPECT_EQ(record.AfternoonCout, 1);
  EXPECT_EQ(record.AfternoonRecord, std::vector<int32_t>{14});
  EXPECT_EQ(plan.PushHour, 23);
  EXPECT_FALSE(plan.Content);  // no registry: no texts
}

TEST_F(PushPlanTest, ANightLoginCountsNothingAndTakesAStandardHour) {
  std::set<int> delays;
  // The hour is drawn at random, so many fresh records are asked. If the three are equally likely,
  // a given one is missed in all 40 draws with a chance of (2/3)^40, about one in eleven million.
  for (int i = 0; i < 40; ++i) {
    PushRecordData record;
    PushResultInfo plan = record.GetPushTime(At(2));
    EXPECT_EQ(record.MorningCout + record.AfternoonCout + record.EveningCout, 0);
    delays.insert(plan.PushHour);
  }
  // From 02:00 to 10, 14 or 21 o'clock of the next day.
  EXPECT_EQ(delays, (std::set<int>{8, 12, 19}));
}

TEST_F(PushPlanTest, TiesAndAverages) {
  // The counts pick the part of the day and the lists give the hour, as a mean cut to a whole
  // number: 7, 8 and 10 make 25 / 3 = 8, and 19, 20 and 22 make 61 / 3 = 20. In the last row the
  // afternoon wins with 5 logins but has no hours to average.
  struct Case {
    int morning, afternoon, evening;
    std::vector<int32_t> m, a, e;
    int expectedHour;
  } cases[] = {
      {3, 3, 0, {7, 8, 10}, {13, 14, 15}, {}, 8},  // morning beats afternoon on a tie
      {3, 3, 3, {7}, {13}, {19, 20, 22}, 20},      // evening beats both on a tie
      {1, 2, 0, {9}, {13, 14}, {}, 13},            // 27 / 2 truncates
      {0, 5, 0, {}, {}, {}, 8},                    // counts without hours: the default hour
  };
  for (const Case& c : cases) {
    PushRecordData record;
    record.MorningCout = c.morning, record.AfternoonCout = c.afternoon, record.EveningCout = c.evening;
    record.MorningRecord = c.m, record.AfternoonRecord = c.a, record.EveningRecord = c.e;
    // A night login records nothing, so the plan reads the counts as set; 03:00 to hour H next day = H + 21.
    PushResultInfo plan = record.GetPushTime(At(3));
    // For hour 8 this is 29 % 24 = 5, for hour 20 it is 41 % 24 = 17.
    EXPECT_EQ(plan.PushHour, (c.expectedHour + 21) % 24) << c.morning << "/" << c.afternoon << "/" << c.evening;
  }
}

TEST_F(PushPlanTest, TheTwelfthEveningLoginDropsTheOldest) {
  PushRecordData record;
  // The hours run through 19, 20, 21, 22 three times. The list keeps 11 entries while the count
  // goes on to 12, so the second login's 20 comes to the front and the last one, 19 + 11 % 4 = 22,
  // stands at the back.
  for (int i = 0; i < 12; ++i) record.GetPushTime(At(19 + i % 4, 0, 1 + i));
  EXPECT_EQ(record.EveningCout, 12);
  ASSERT_EQ(record.EveningRecord.size(), 11u);
  EXPECT_EQ(record.EveningRecord.front(), 20);  // the first login (19) is gone
  EXPECT_EQ(record.EveningRecord.back(), 22);
}

TEST_F(PushPlanTest, TheSmallestDateIsNotALogin) {
  PushRecordData record;
  record.GetPushTime(engine::DateTime());
  EXPECT_EQ(record.MorningCout + record.AfternoonCout + record.EveningCout, 0);
}

TEST_F(PushPlanTest, TheStoredRecordKeepsItsKeyOrderAndDefaultHour) {
  PushRecordData record;
  record.GetPushTime(At(8));
  // Compared as one whole text, because the order of the keys is part of what is stored.
  EXPECT_EQ(*engine::ToJson(record),
            R"({"MorningCout":1,"AfternoonCout":0,"EveningCout":0,"MorningRecord":[8],"AfternoonRecord":[],)"
            R"("EveningRecord":[],"DefaultHour":8})");
  // Keys missing from the text keep their defaults, so the morning and evening counts are 0 and
  // the afternoon wins with 2. From 03:00 to 6 o'clock on the next day is 27 hours, less a day 3.
  auto read = engine::TryFromJson<PushRecordData>(R"({"AfternoonCout":2,"AfternoonRecord":[],"DefaultHour":6})");
  ASSERT_TRUE(read);
  EXPECT_EQ(read->GetPushTime(At(3)).PushHour, 3);  // no hours: the stored default 6, from 03:00
}

// The texts come from the document's PushInfo section through the start-up load.
class PushTextsTest : public ::testing::Test {
 protected:
  // The rows hold the odd cases on purpose: an empty content, an empty item between two commas, a
  // type that is none of the three day parts, and a second row for the morning. The language table
  // is a JSON text of its own, passed inside the document as a string value.
  void SetUp() override {
    const std::string language =
        R"({"Language": [{"c_id": "m1", "c_english": "Good morning"}, {"c_id": "m2", "c_english": "Rise"},)"
        R"( {"c_id": "e1", "c_english": "Evening paint"}]})";
    content_startup::LoadBuiltIn(
        world_,
        R"({"Global": [{"c_id": 0, "c_data": "1"}], "Picture": [{"c_name": "p", "c_class": "Animals"}],
            "PushInfo": [{"c_id": 1, "c_type": "morning", "c_content": "m1,m2"},
                         {"c_id": 2, "c_type": "afternoon", "c_content": ""},
                         {"c_id": 3, "c_type": "evening", "c_content": "e1"},
                         {"c_id": 4, "c_type": "night", "c_content": "n1,,n2"},
                         {"c_id": 5, "c_type": "morning", "c_content": "m1"}],
            "Language": ")" +
            content_startup::LanguageValue(language) + R"("})");
  }
  testing_support::TestWorld world_;
};

TEST_F(PushTextsTest, TextsAreIndexedByDayPartAndTranslated) {
  LV_TuisongConfigAgent* agent = DataManager::Instance()->pushInfoProxy();
  ASSERT_TRUE(agent->IsDone());
  const auto& dict = agent->pushDict();
  // Rows of one type are appended in document order and repeats stay, so row 5 adds a second m1
  // after m1 and m2. The type "night" goes to Others, where the empty item is kept as an empty
  // text.
  EXPECT_EQ(dict.at(Part::Morning), (std::vector<std::string>{"m1", "m2", "m1"}));
  EXPECT_TRUE(dict.at(Part::Afternoon).empty());  // listed, without texts
  EXPECT_EQ(dict.at(Part::Others), (std::vector<std::string>{"n1", "", "n2"}));

  EXPECT_EQ(agent->GetPushContentByType(Part::Evening), "Evening paint");
  EXPECT_FALSE(agent->GetPushContentByType(Part::Afternoon));  // an empty list draws nothing
  std::set<std::string> morning;
  // The draw is random, and m1 stands twice in the list of three, so it takes many draws to be
  // sure of seeing m2 as well.
  for (int i = 0; i < 40; ++i) morning.insert(*agent->GetPushContentByType(Part::Morning));
  EXPECT_EQ(morning, (std::set<std::string>{"Good morning", "Rise"}));
}

TEST_F(PushTextsTest, ThePlayerSavePlansWithTheTexts) {
  LV_PlayerConfigAgent* player = DataManager::Instance()->playerDataProxy();
  // 20:15 counts as evening with the average hour 20, and 23 h 45 min to 20:00 on the next day is
  // cut to 23. The evening has one text, so the random draw has a fixed result.
  PushResultInfo plan = player->GetPushDate(At(20, 15));
  EXPECT_EQ(plan.PushHour, 23);
  EXPECT_EQ(plan.Content, "Evening paint");
  EXPECT_EQ(player->GetPushRecordData()->EveningCout, 1);
}

}  // namespace
