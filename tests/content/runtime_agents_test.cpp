/*
 * Checks the lookups of the event and Christmas agents over data read from saved copies. LoadSaved
 * writes a packed file under the agent's data name and runs one load, and the queries then read
 * what that load left behind. Events stay findable by id across loads, while the visible list
 * belongs to the latest load that brought any. Christmas sets come with pictures, texts and a date
 * range, and whether a set can be unlocked also depends on the items in the player save, so the
 * data registry has to be loaded as well.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/catalogue/DataManager.h"
#include "content/catalogue/DynamicDataManager.h"
#include "content/agents/LV_ShengDanConfigAgent.h"
#include "content_startup.h"
#include "framework/hubs/GameResponse.h"
#include "runtime_data_files.h"
#include "storage/FileHelper.h"
#include "storage/LV_PlayerSaveConfig.h"
#include "support/test_world.h"

namespace {

using engine::DateTime;
using namespace runtime_data_files;

// Today is 2025-06-15 (the test world's clock). The start-up runs offline, so there is no network check list:
// the event and Christmas agents load their saved copies without a download.
class RuntimeAgentQueriesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Comes first because the unlock test reads the player save, which this load brings up.
    content_startup::LoadBuiltIn(world_, R"({"Global": [{"c_id": 0, "c_data": "1"}]})");
    runtime_ = DynamicDataManager::Instance();
  }
  LV_EventConfigAgent* Events() { return runtime_->eventDataProxy(); }
  LV_ShengDanConfigAgent* Christmas() { return runtime_->christmasDataProxy(); }

  // Saves the file as the agent's copy and runs one load, which has finished when the call returns.
  template <class Agent>
  void LoadSaved(Agent* agent, const std::string& json) {
    // Saved under the agent's own data name, since that is where the agent looks for its copy.
    EXPECT_TRUE(FileHelper::SaveDynamicConfigData(agent->GetDataName(), Zipped(json)));
    bool finished = false;
    // The callback refers to a local variable, so it has to run before this function returns.
    // Offline it does, and the next check insists on it.
    agent->LoadWithFinishCallback([&] { finished = true; });
    ASSERT_TRUE(finished);
    // An ASSERT leaves just this helper, not the test that called it, so a failed load is followed
    // by the failures of the queries after it.
    ASSERT_TRUE(agent->IsDone());
  }

  // A null list and an empty one both come out as an empty vector; tests that care about the
  // difference compare GetData with nullptr.
  static std::vector<std::string> Ids(const std::shared_ptr<EventConfigData>& data) {
    std::vector<std::string> out;
    if (data) {
      for (const auto& e : data->configs) out.push_back(e->c_Eventid);
    }
    return out;
  }

  testing_support::TestWorld world_;
  DynamicDataManager* runtime_ = nullptr;
};

TEST_F(RuntimeAgentQueriesTest, TheVisibleListHoldsVisibleValidEventsHighestOrderFirst) {
  int banner_refreshes = 0;
  // Connected before the load, because the refresh is raised during it and would otherwise be
  // missed.
  auto connection = GameResponse::Data::onBannerDataRefreshed.Connect(
      [&](const std::shared_ptr<BannerDataRefreshedArgs>&) { ++banner_refreshes; });
  // With today at June 15, "later" starts a day too late and "over" ended a day too early, while
  // "today" starts and ends on that day and is listed, so both dates are inclusive. Orders 9, 3
  // and 1 remain, highest first.
  LoadSaved(Events(), EventFile({Event("low", 1), Event("high", 9), Event("hidden", 5, R"(, "c_isVisible": 0)"),
                                 Event("later", 7, R"(, "c_valid_date": "2025-06-16")"),
                                 Event("over", 8, R"(, "c_end_date": "2025-06-14")"),
                                 Event("today", 3, R"(, "c_valid_date": "2025-06-15", "c_end_date": "2025-06-15")")}));
  EXPECT_EQ(Ids(Events()->GetData()), (std::vector<std::string>{"high", "today", "low"}));
  EXPECT_EQ(banner_refreshes, 1) << "the banners learn that the events changed";

  // Events kept off the visible list are still held by id. Asking with the check applies the same
  // rules as the list: visible and within its dates.
  const struct {
    const char* id;
    bool found_without_check;
    bool found_with_check;
  } cases[] = {
      {"high", true, true},  {"hidden", true, false},   {"later", true, false}, {"over", true, false},
      {"today", true, true}, {"unknown", false, false}, {"", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(Events()->GetEventConfig(c.id, false) != nullptr, c.found_without_check);
    EXPECT_EQ(Events()->GetEventConfig(c.id, true) != nullptr, c.found_with_check);
  }
}

TEST_F(RuntimeAgentQueriesTest, EventsAccumulateAcrossLoadsAndTheFirstRecordOfAnIdStays) {
  LoadSaved(Events(), EventFile({Event("a", 1, R"(, "c_title": "first")")}));
  LoadSaved(Events(), EventFile({Event("a", 2, R"(, "c_title": "second")"), Event("b", 3)}));
  ASSERT_NE(Events()->GetEventConfig("a", false), nullptr);
  // The lookup by id and the visible list can hold different records of one event: "first" here,
  // "second" in the list below.
  EXPECT_EQ(Events()->GetEventConfig("a", false)->c_title, "first");
  ASSERT_EQ(Events()->GetData()->configs.size(), 2u) << "the visible list is the latest load's";
  // Event b with order 3 stands before a with order 2, so the new record of a is at index 1.
  EXPECT_EQ(Events()->GetData()->configs[1]->c_title, "second");
  LoadSaved(Events(), EventFile({Event("c", 1)}));
  EXPECT_EQ(Ids(Events()->GetData()), (std::vector<std::string>{"c"}));
  EXPECT_NE(Events()->GetEventConfig("b", false), nullptr) << "an id seen earlier in the run stays findable";
}

TEST_F(RuntimeAgentQueriesTest, BeforeAnyEventDataEveryQueryIsEmpty) {
  EXPECT_EQ(Events()->GetData(), nullptr);
  EXPECT_EQ(Events()->GetEventConfig("a", false), nullptr);
  bool finished = false;
  Events()->LoadWithFinishCallback([&] { finished = true; });
  EXPECT_TRUE(finished) << "no copy and no download still reports the end";
  EXPECT_EQ(Events()->GetData(), nullptr);
  // LoadSaved also requires the agent to be done, so a done agent can still have no list and
  // callers have to check GetData for null.
  LoadSaved(Events(), R"({"Event": []})");
  EXPECT_EQ(Events()->GetData(), nullptr) << "an empty list changes nothing";
}

// The sets stand out of order in the file, p2 belongs to two sets and p1 has two records, so the
// sorting and the rules for repeats can show. A bar separates the items of a list. Texts 1 and 2
// are read as the start and end of the date range, as the lookups below show; text 7 is a plain
// text.
const char* kChristmas = R"({
  "Christmas": [{"c_christmasId": "late", "c_order": 5, "c_pic_name": "p3"},
                {"c_christmasId": "bells", "c_order": 1, "c_pic_name": "p1|p2", "c_key": "bell|star"},
                {"c_christmasId": "free", "c_order": 3, "c_pic_name": "p2"}],
  "ChristmasPicture": [{"c_name": "p1", "c_class": "Xmas"}, {"c_name": "p1", "c_class": "Second"}],
  "ChristmasGlobal": [{"c_id": 1, "c_text": "2025-12-01"}, {"c_id": 2, "c_text": "2025-12-31"},
                      {"c_id": 7, "c_text": "Merry"}]})";

TEST_F(RuntimeAgentQueriesTest, ChristmasLookupsFindSetsPicturesAndTexts) {
  LoadSaved(Christmas(), kChristmas);
  const auto* all = Christmas()->GetAllChristmasConfig();
  ASSERT_TRUE(all);
  ASSERT_EQ(all->size(), 3u);
  EXPECT_EQ((*all)[0]->configID + (*all)[1]->configID + (*all)[2]->configID, "bellsfreelate")
      << "sorted by order, lowest first";
  ASSERT_TRUE(Christmas()->GetChristmasConfig("bells"));
  EXPECT_EQ(Christmas()->GetChristmasConfig("bells")->keys, (std::vector<std::string>{"bell", "star"}));
  EXPECT_EQ(Christmas()->GetChristmasConfig(""), nullptr);
  EXPECT_EQ(Christmas()->GetChristmasConfig("none"), nullptr);
  ASSERT_TRUE(Christmas()->GetChristmasConfig_FromPic("p2"));
  EXPECT_EQ(Christmas()->GetChristmasConfig_FromPic("p2")->configID, "bells") << "the first set added holding it";
  EXPECT_EQ(Christmas()->GetChristmasConfig_FromPic("p9"), nullptr);
  EXPECT_EQ(Christmas()->GetChristmasConfig_FromPic(""), nullptr);
  ASSERT_TRUE(Christmas()->GetChristmasPic("p1"));
  EXPECT_EQ(Christmas()->GetChristmasPic("p1")->GetClassName(), "Xmas") << "the first record of an id stays";
  // Two sets name p2, but it has no record under ChristmasPicture, so it can be found as part of a
  // set and not as a picture.
  EXPECT_EQ(Christmas()->GetChristmasPic("p2"), nullptr);
  ASSERT_TRUE(Christmas()->GetChristmasMetaDataStr(7));
  EXPECT_EQ(*Christmas()->GetChristmasMetaDataStr(7), "Merry");
  EXPECT_EQ(Christmas()->GetChristmasMetaDataStr(8), nullptr);
  EXPECT_EQ(Christmas()->StartDate(), DateTime::Of(2025, 12, 1));
  EXPECT_EQ(Christmas()->EndDate(), DateTime::Of(2025, 12, 31));
}

TEST_F(RuntimeAgentQueriesTest, TheChristmasRangeIsZeroBeforeDataAndFarAwayWithoutItsTexts) {
  EXPECT_EQ(Christmas()->StartDate(), DateTime());
  EXPECT_EQ(Christmas()->EndDate(), DateTime());
  EXPECT_EQ(Christmas()->GetAllChristmasConfig(), nullptr);
  // An empty set list still counts as data, so the range is no longer the zero date. The start
  // text is missing and the end text is no date; both fall back to years so far off that today
  // lies before the range.
  LoadSaved(Christmas(), R"({"Christmas": [], "ChristmasGlobal": [{"c_id": 2, "c_text": "someday"}]})");
  EXPECT_EQ(Christmas()->StartDate(), DateTime::Of(3008, 1, 1));
  EXPECT_EQ(Christmas()->EndDate(), DateTime::Of(3108, 1, 1)) << "an unreadable end counts as none";
}

TEST_F(RuntimeAgentQueriesTest, ASetUnlocksWhenItNeedsNoItemsOrThePlayerHoldsEveryKey) {
  LoadSaved(Christmas(), kChristmas);
  // A reference into the live save, not a copy, so the agent sees each change made through it at
  // the next query.
  MyChristmasData& collected = DataManager::Instance()->playerDataProxy()->GetSaveData()->christmasData;
  EXPECT_FALSE(Christmas()->CanUnlockChristmasConfig("none"));
  EXPECT_TRUE(Christmas()->CanUnlockChristmasConfig("free")) << "no keys";
  EXPECT_FALSE(Christmas()->CanUnlockChristmasConfig("bells")) << "nothing collected";
  // The items are collected under "other", not under "bells": a key counts wherever it was found.
  collected.AddCollections("other", {"bell"});
  EXPECT_FALSE(Christmas()->CanUnlockChristmasConfig("bells")) << "one key missing";
  // The second call adds to the first one's items, so bell and star are now both held. The set
  // needs just these two, and the extra tree changes nothing.
  collected.AddCollections("other", {"star", "tree"});
  EXPECT_TRUE(Christmas()->CanUnlockChristmasConfig("bells"));
}

}  // namespace
