/*
 * Checks how daily records are indexed by day and by picture, how the full list and the list up to
 * today differ, and how the reward flag and the running clock are set. Each test first loads a
 * built-in document through the registry and then creates its own agent, which takes its records
 * from there. The agent's Load fills the lists, the ranges, the flag and the time;
 * AddDailyConfigure can index single days without it. Today is 2025-06-15 throughout.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/GlobalData.h"
#include "content/catalogue/DataManager.h"
#include "content/agents/LV_DailyConfigAgent.h"
#include "content_startup.h"
#include "support/test_world.h"

namespace {

using engine::DateTime;

// Builds one Daily row as JSON. The date is passed on as text, so it may carry a time of day.
std::string Day(const std::string& name, const std::string& date) {
  return R"({"c_name": ")" + name + R"(", "c_valid_date": ")" + date + R"("})";
}

std::vector<std::string> Ids(const std::vector<DailyConfig>& list) {
  std::vector<std::string> ids;
  for (const DailyConfig& d : list) ids.push_back(d.picNameID);
  return ids;
}

// The test world's trusted date is 2025-06-15 (the device clock at noon).
class DailyPicturesTest : public ::testing::Test {
 protected:
  // Must run before an agent is loaded or asked to add a day. With no days it still writes a Daily
  // section, but an empty one.
  void Start(const std::vector<std::string>& days) {
    std::string list;
    for (const std::string& d : days) list += (list.empty() ? "" : ", ") + d;
    content_startup::LoadBuiltIn(world_, R"({"Global": [{"c_id": 0, "c_data": "1"}], "Daily": [)" + list + "]}");
  }
  testing_support::TestWorld world_;
};

TEST_F(DailyPicturesTest, TheFirstRecordOfADayAndOfAPictureWinsAndTheListsAreSortedByDate) {
  // Announced before the load because the document repeats a day and a picture on purpose.
  world_.ExpectLog(engine::LogType::Warning, "the same key");
  Start({Day("d20", "2025-06-20"), Day("d10", "2025-06-10"), Day("again10", "2025-06-10 18:00"),
         Day("d10", "2025-06-12"), Day("d14", "2025-06-14"), Day("d15", "2025-06-15")});
  LV_DailyConfigAgent agent;
  agent.Load();
  EXPECT_TRUE(agent.IsDone());
  // Days are compared without their time, so 18:00 on 10 June collides with the plain 10 June. The
  // later d10 has a free day, 12 June, but is refused because its picture is already indexed.
  EXPECT_EQ(world_.CountLogs(engine::LogType::Warning, "the same key in m_DailyDataDic_DateKey! date = 2025-06-10"), 1);
  EXPECT_EQ(world_.CountLogs(engine::LogType::Warning, "m_DailyDataDic_PicNameIDKey! picNameID = d10"), 1);

  EXPECT_EQ(Ids(agent.DailyDataList()), (std::vector<std::string>{"d10", "d14", "d15", "d20"}));
  // Today itself is included, so this list ends with d15 while the full one goes on to d20.
  EXPECT_EQ(Ids(agent.TodayDailyDataList()), (std::vector<std::string>{"d10", "d14", "d15"}));
  EXPECT_EQ(agent.GetDailyRange()->startDate, DateTime::Of(2025, 6, 10));
  EXPECT_EQ(agent.GetDailyRange()->endDate, DateTime::Of(2025, 6, 20));
  EXPECT_EQ(agent.GetTodayDailyRange()->endDate, DateTime::Of(2025, 6, 15));

  EXPECT_EQ(agent.GetDailyData(2025, 6, 10)->picNameID, "d10");
  EXPECT_EQ(agent.GetDailyData(2025, 6, 12), nullptr);  // its picture had a day already
  EXPECT_EQ(agent.GetDailyData(2025, 2, 30), nullptr);  // no such day
  EXPECT_EQ(agent.GetDailyData("d14")->date, DateTime::Of(2025, 6, 14));
  EXPECT_EQ(agent.GetDailyData("again10"), nullptr);
  EXPECT_EQ(agent.GetDailyData(""), nullptr);
}

TEST_F(DailyPicturesTest, AddingADayIndexesItIntoTheFullListOnly) {
  Start({Day("d20", "2025-06-20"), Day("d10", "2025-06-10")});
  LV_DailyConfigAgent agent;  // not loaded: nothing is indexed yet
  EXPECT_FALSE(agent.GetDailyRange());
  // The time of day is ignored: 09:00 on 20 June finds the record of that day. A day with no
  // record, such as 11 June below, answers false.
  EXPECT_TRUE(agent.AddDailyConfigure(DateTime::Of(2025, 6, 20, 9)));
  EXPECT_TRUE(agent.AddDailyConfigure(DateTime::Of(2025, 6, 10)));
  EXPECT_TRUE(agent.AddDailyConfigure(DateTime::Of(2025, 6, 10)));  // already indexed: true, nothing changes
  EXPECT_FALSE(agent.AddDailyConfigure(DateTime::Of(2025, 6, 11)));
  // Days stay in the order they were added, 20 before 10; only Load sorts them.
  EXPECT_EQ(Ids(agent.DailyDataList()), (std::vector<std::string>{"d20", "d10"}));  // not sorted again
  EXPECT_TRUE(agent.TodayDailyDataList().empty());
  EXPECT_EQ(agent.GetDailyData("d10")->date, DateTime::Of(2025, 6, 10));
}

TEST_F(DailyPicturesTest, AddingADayWithoutADailySectionAnswersFalse) {
  Start({});
  LV_DailyConfigAgent agent;
  agent.Load();
  EXPECT_FALSE(agent.AddDailyConfigure(DateTime::Of(2025, 6, 15)));
  EXPECT_FALSE(agent.GetDailyRange());
  EXPECT_FALSE(agent.GetTodayDailyRange());
}

TEST(DailyPicturesRewardTest, TodaysRewardCountsAsTakenWhenCollectedTodayOrWhenNoDayIsLeft) {
  struct Case {
    const char* name;
    std::vector<std::string> days;
    DateTime lastCollect;
    bool taken;
  } cases[] = {
      {"collected today", {Day("d", "2025-06-20")}, DateTime::Of(2025, 6, 15), true},
      {"collected yesterday, today configured", {Day("d", "2025-06-15")}, DateTime::Of(2025, 6, 14), false},
      {"collected yesterday, days ended yesterday", {Day("d", "2025-06-14")}, DateTime::Of(2025, 6, 14), true},
      {"never collected, days ahead", {Day("d", "2025-06-16")}, DateTime::Of(1980, 1, 1), false},
      // No daily record at all: nothing to collect, so it counts as taken.
      {"no daily records", {}, DateTime::Of(2025, 6, 1), true},
  };
  // Every case gets its own TestWorld, which is why this is a plain TEST without the fixture:
  // records and the collect time must not carry over.
  for (const Case& c : cases) {
    testing_support::TestWorld world;
    std::string list;
    for (const std::string& d : c.days) list += (list.empty() ? "" : ", ") + d;
    content_startup::LoadBuiltIn(world, R"({"Global": [{"c_id": 0, "c_data": "1"}], "Daily": [)" + list + "]}");
    // Set before Load, so that the flag checked below is worked out from this value.
    GlobalData::setLastCollectRewardTime(c.lastCollect);
    LV_DailyConfigAgent agent;
    agent.Load();
    // With the last collection on 14 June, a record for the 15th leaves the reward open, while
    // records ending on the 14th leave nothing to collect. A record for the 16th also keeps it
    // open, although today has none.
    EXPECT_EQ(agent.m_haveGotReward, c.taken) << c.name;
    EXPECT_EQ(agent.m_tomorrowTime, DateTime::Of(2025, 6, 16)) << c.name;
  }
}

TEST_F(DailyPicturesTest, NowStartsAtTheTrustedTimeAndMovesOnlyWhenTicked) {
  Start({Day("d", "2025-06-15")});
  LV_DailyConfigAgent agent;
  agent.Tick();  // before the load nothing moves
  EXPECT_EQ(agent.NowTime(), DateTime());
  agent.Load();
  // The clock starts at noon, not at midnight as CurrentDate does, so the time of day is kept
  // here.
  EXPECT_EQ(agent.NowTime(), DateTime::Of(2025, 6, 15, 12));
  world_.AdvanceReal(90);
  EXPECT_EQ(agent.NowTime(), DateTime::Of(2025, 6, 15, 12));
  agent.Tick();
  // The time is a stored value that Tick brings up to date: 90 seconds after 12:00:00 is 12:01:30.
  EXPECT_EQ(agent.NowTime(), DateTime::Of(2025, 6, 15, 12, 1, 30));
}

}  // namespace
