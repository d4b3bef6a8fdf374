/*
 * Runs an agent that unlocks a new player's pictures day by day and checks both its lists and the
 * record it stores. The fixture empties the preferences and sets the new-user flag, and a test
 * then places the registration date relative to the fixed clock before it calls LoadFrom, which
 * does the choosing and unlocking. The stored record is the only link between two agents in one
 * test, so a second agent shows what a later start would find. The last test checks the group
 * choice itself, with a host whose identifier the test controls.
 */
#include "content/agents/LV_XinYongHuImgAgent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads_analytics/LV_SDKMgrr.h"
#include "framework/GlobalData.h"
#include "engine/io/preferences.h"
#include "framework/GamePrefs.h"
#include "support/test_world.h"

namespace {

using Agent = LV_XinYongHuImgAgent;

// A host that hands out a fixed advertising identifier.
class IdHost : public SDK::LV_SDKMgrr {
 public:
  // Static because InstallOnNewObject gets only the type and makes the object itself, so a test
  // has no instance to set the identifier on.
  static inline std::string id;
  bool CanGetIDFA() override { return true; }
  std::string GetIDFA() override { return id; }
};

NewUserPicConfig Group(const std::string& name, int random, std::vector<NewUserPicInfo> pics) {
  return {random, false, name, std::move(pics)};
}
// Carries no list at all, unlike a Group given {}, which has a list without entries.
NewUserPicConfig EmptyGroup(int random) { return {random, true, "empty", std::nullopt}; }

std::vector<std::string> Ids(const std::vector<Agent::PicInfo>& pics) {
  std::vector<std::string> out;
  for (const auto& p : pics) out.push_back(p.picNameID);
  return out;
}

class NewUserPicturesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Preferences and GlobalData outlive a test, so they are reset on both sides; a record left
    // behind would decide the next test's group.
    engine::Preferences::DeleteAll();
    GlobalData::isNewUser = true;
  }
  void TearDown() override {
    GlobalData::isNewUser = false;
    engine::Preferences::DeleteAll();
  }
  // The device clock stands at 2025-06-15 12:00; registration `daysAgo` days before.
  void RegisteredDaysAgo(int daysAgo) {
    GlobalData::SetRegisterDateTime(engine::DateTime::Of(2025, 6, 15, 9).AddDays(-daysAgo));
  }
  testing_support::TestWorld world_;
};

// Each entry is id, day, order. a1b is listed before a1a on purpose, so list order and sorted
// order differ.
const std::vector<NewUserPicConfig> kGroups = {
    Group("A", 50, {{"a0", 0, 0}, {"a1b", 1, 2}, {"a1a", 1, 1}, {"a5", 5, 0}}),
};

TEST_F(NewUserPicturesTest, TheThirdDayUnlocksDaysZeroAndOneCompletely) {
  RegisteredDaysAgo(2);
  Agent agent;
  agent.LoadFrom(kGroups);
  EXPECT_TRUE(agent.IsDone());
  EXPECT_TRUE(agent.GetIsEnable());
  EXPECT_EQ(agent.GetGroupName(), "A");
  EXPECT_EQ(Ids(agent.saveInfo().pics), (std::vector<std::string>{"a0", "a1a", "a1b"}));  // day, then order
  // a0 came out in the same load, but only the pictures of the latest unlocked day count as the
  // last unlock.
  EXPECT_EQ(agent.lastUnlockPicNameIDs(), (std::vector<std::string>{"a1a", "a1b"}));
  EXPECT_TRUE(agent.IsNewUserPic_TheLastUnlock("a1b"));
  EXPECT_FALSE(agent.IsNewUserPic_TheLastUnlock("a0"));
  EXPECT_FALSE(agent.IsNewUserPic_TheLastUnlock(""));
  EXPECT_FALSE(agent.GetIsFinish());
  EXPECT_TRUE(agent.GetIsStartNewUserPicOnThisDay());
  EXPECT_EQ(agent.GetTotalNewUserPicDatas()->size(), 4u);
  // The date is registration plus the picture's day, not the day of the load: 13 June 09:00 plus 1
  // day for a1a.
  EXPECT_EQ(agent.GetCurrentNewUserPicDatas()->at(1).date, engine::DateTime::Of(2025, 6, 14, 9));

  // The record is stored and a later start goes on from it: day 5 unlocks the rest and finishes the group.
  RegisteredDaysAgo(5);
  Agent later;
  later.LoadFrom(kGroups);
  EXPECT_EQ(Ids(later.saveInfo().pics), (std::vector<std::string>{"a0", "a1a", "a1b", "a5"}));
  EXPECT_TRUE(later.GetIsFinish());
  EXPECT_TRUE(later.GetIsFinishOnThisDay());
  EXPECT_EQ(later.lastUnlockPicNameIDs(), std::vector<std::string>{"a5"});
}

TEST_F(NewUserPicturesTest, TheLastEntryOfTheListEndsTheUnlocking) {
  RegisteredDaysAgo(9);
  Agent agent;
  // Nine days in, all three days are reached, but the last listed entry has day 2, so d4 stays
  // locked and the group unfinished.
  agent.LoadFrom({Group("A", 50, {{"d0", 0, 0}, {"d4", 4, 0}, {"d2", 2, 0}})});
  EXPECT_EQ(Ids(agent.saveInfo().pics), (std::vector<std::string>{"d0", "d2"}));
  EXPECT_FALSE(agent.GetIsFinish());
}

TEST_F(NewUserPicturesTest, AnExistingPlayerNeverTakesPart) {
  GlobalData::isNewUser = false;
  RegisteredDaysAgo(3);
  Agent agent;
  agent.LoadFrom(kGroups);
  EXPECT_FALSE(agent.GetIsEnable());
  EXPECT_TRUE(agent.saveInfo().pics.empty());
  GlobalData::isNewUser = true;  // a later run flagged new (it cannot be) still keeps the stored choice
  Agent again;
  again.LoadFrom(kGroups);
  EXPECT_FALSE(again.GetIsEnable());
  EXPECT_FALSE(again.GetCurrentNewUserPicDatas());
}

TEST_F(NewUserPicturesTest, AVanishedGroupIsChosenAgainAndAnEmptyGroupDisables) {
  RegisteredDaysAgo(0);
  // The record is enabled but names a group that LoadFrom is not given, which forces a new choice.
  GamePrefs::SetString(Agent::kSaveKey, R"({"isEnable":true,"groupName":"gone","pics":[]})");
  Agent agent;
  agent.LoadFrom({EmptyGroup(100)});
  EXPECT_EQ(agent.GetGroupName(), "empty");
  EXPECT_FALSE(agent.GetIsEnable());
  EXPECT_NE(GamePrefs::GetString(Agent::kSaveKey).find(R"("isEmptyGroup":true)"), std::string::npos);
}

TEST_F(NewUserPicturesTest, ADamagedRecordStartsANewOne) {
  world_.ExpectLog(engine::LogType::Error, "NewUserPicDataFilter: LoadSaveData(): parse json failed! msg = ");
  GamePrefs::SetString(Agent::kSaveKey, "{not json");
  EXPECT_FALSE(Agent::LoadSaveData());
  RegisteredDaysAgo(0);
  Agent agent;
  agent.LoadFrom(kGroups);
  EXPECT_EQ(Ids(agent.saveInfo().pics), std::vector<std::string>{"a0"});
}

TEST_F(NewUserPicturesTest, NoRegistrationDateUnlocksNothing) {
  Agent agent;
  agent.LoadFrom(kGroups);
  // The group is still chosen and enabled without a date; only the unlocking depends on it.
  EXPECT_TRUE(agent.GetIsEnable());
  EXPECT_TRUE(agent.saveInfo().pics.empty());
}

TEST_F(NewUserPicturesTest, GroupChoiceUsesRisingThresholdsOnTheIdentifierHash) {
  SDK::LV_SDKMgrr::InstallOnNewObject<IdHost>();
  // Pick identifiers whose hash remainders fall on each side of the thresholds.
  std::string negative, low, high;
  for (int i = 0; i < 1000 && (negative.empty() || low.empty() || high.empty()); ++i) {
    const std::string id = "device-" + std::to_string(i);
    // The remainder keeps the sign of the hash, so it runs from -99 to 99.
    const int r = Agent::IdentifierHash(id) % 100;
    if (r < 0 && negative.empty()) negative = id;
    if (r >= 10 && r < 30 && low.empty()) low = id;
    if (r >= 90 && high.empty()) high = id;
  }
  // Listed out of order to show that thresholds are tried from the lowest up: a negative remainder
  // falls to 0, one of 10 to 29 passes 0 and falls to 30.
  const std::vector<NewUserPicConfig> groups = {Group("late", 80, {}), Group("first", 0, {}), Group("mid", 30, {})};
  struct Case {
    std::string id, group;
  } cases[] = {{negative, "first"}, {low, "mid"}};
  for (const Case& c : cases) {
    IdHost::id = c.id;
    EXPECT_EQ(Agent::GetRandomNumFromIDFA(100), Agent::IdentifierHash(c.id) % 100);
    EXPECT_EQ(Agent::ChooseGroup(groups)->groupName, c.group) << c.id;
  }
  IdHost::id = high;  // above every threshold: any group, at random
  EXPECT_TRUE(Agent::ChooseGroup(groups));
  EXPECT_FALSE(Agent::ChooseGroup({}));
  IdHost::id = "";  // no identifier: 0..99
  for (int i = 0; i < 50; ++i) {
    const int r = Agent::GetRandomNumFromIDFA(100);
    EXPECT_TRUE(r >= 0 && r < 100) << r;
  }
}

}  // namespace
