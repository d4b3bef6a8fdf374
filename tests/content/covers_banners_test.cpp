/*
 * Checks which covers are shown for the day, which of two global values with one id is used, and
 * which banners may be shown. The cover tests run the whole offline start-up load on a generated
 * document and then ask the registry's agents, so the load must come before any query. The banner
 * tests skip the document: they create an agent or call its static check directly, and count
 * events or look at the changed banner. Draws are random, so results are compared as sets or by
 * size.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "content/catalogue/DataHelper.h"
#include "content/catalogue/DataManager.h"
#include "content/agents/LV_GlobalConfigAgent.h"
#include "content/agents/LV_HFConfigAgent.h"
#include "content/agents/LV_TopRollConfigAgent.h"
#include "content/catalogue/PictureData.h"
#include "content_startup.h"
#include "framework/hubs/GameResponse.h"
#include "support/test_world.h"

namespace {

// Today is 2025-06-15 (the test world's clock): "late" and "old" are out of date, "ghost" is no catalogue picture.
std::string Document(const std::string& covers) {
  // Only the Cover list varies between tests. It is spliced in as raw JSON, so the argument must
  // be a complete array. The repeated global id 6 is deliberate and serves the last cover test.
  return R"({"Global": [{"c_id": 0, "c_data": "1"}, {"c_id": 6, "c_data": "Animals"}, {"c_id": 6, "c_data": "x"}],
     "Picture": [{"c_name": "p1", "c_class": "Animals"}, {"c_name": "p2", "c_class": "Animals"},
                 {"c_name": "p3", "c_class": "Animals"}, {"c_name": "p4", "c_class": "Animals"},
                 {"c_name": "p5", "c_class": "Animals"},
                 {"c_name": "late", "c_class": "Animals", "c_valid_date": "2030-01-01"},
                 {"c_name": "old", "c_class": "Animals", "c_end_date": "2024-01-01"}],
     "Cover": )" +
         covers + "}";
}

class CoversTest : public ::testing::Test {
 protected:
  LV_TopRollConfigAgent* Covers() { return DataManager::Instance()->coverDataProxy(); }
  // A set drops order and repeats, so a check that a cover was not drawn twice must use the size
  // of the list itself.
  static std::set<std::string> Ids(const std::vector<CoverConfig>& covers) {
    std::set<std::string> out;
    for (const auto& c : covers) out.insert(c.picNameID);
    return out;
  }
  testing_support::TestWorld world_;
};

TEST_F(CoversTest, TheDaysCoversAreValidCataloguePicturesDrawnOnce) {
  content_startup::LoadBuiltIn(world_, Document(R"([{"c_id": 1, "c_name": "p1"}, {"c_id": 2, "c_name": "p2"},
      {"c_id": 3, "c_name": "late"}, {"c_id": 4, "c_name": "ghost"}, {"c_id": 5, "c_name": "p3"},
      {"c_id": 6, "c_name": "p4"}, {"c_id": 7, "c_name": "old"}, {"c_id": 8, "c_name": "p5"}])"));
  auto today = Covers()->GetTodayCoverList();
  ASSERT_TRUE(today);
  // Eight covers are configured and five can be used, so four is the size of the day's list and
  // not a shortage of candidates.
  EXPECT_EQ(today->size(), 4u);
  for (const auto& id : Ids(*today)) EXPECT_TRUE(id[0] == 'p' && id != "ghost") << id;
  EXPECT_EQ(Covers()->GetTodayCoverList(), today);  // the same list for the rest of the run

  // One draw may leave a cover out, so thirty are merged. The union must hold all five usable
  // pictures, and late, old and ghost must not turn up in any draw.
  std::set<std::string> seen;
  for (int i = 0; i < 30; ++i)
    for (const auto& id : Ids(Covers()->CreateTodayCoverList(10))) seen.insert(id);
  EXPECT_EQ(seen, (std::set<std::string>{"p1", "p2", "p3", "p4", "p5"}));
  // The argument is an upper limit: with five candidates, asking for two gives exactly two.
  EXPECT_EQ(Covers()->CreateTodayCoverList(2).size(), 2u);
}

TEST_F(CoversTest, OutOfDateCoversGiveAnEmptyListAndNoCoversGiveNone) {
  content_startup::LoadBuiltIn(world_, Document(R"([{"c_id": 1, "c_name": "late"}, {"c_id": 2, "c_name": "old"}])"));
  auto today = Covers()->GetTodayCoverList();
  ASSERT_TRUE(today);
  // Configured covers that are all out of date give a list that exists but is empty; the agent
  // without a document below gives null. Callers have to tell the two apart.
  EXPECT_TRUE(today->empty());
  EXPECT_EQ(Covers()->GetTodayCoverList(), today);

  LV_TopRollConfigAgent none;  // no document: no covers
  EXPECT_FALSE(none.GetTodayCoverList());
}

TEST_F(CoversTest, GlobalValuesKeepTheFirstOfAnId) {
  content_startup::LoadBuiltIn(world_, Document("[]"));
  LV_GlobalConfigAgent* global = DataManager::Instance()->globalDataProxy();
  // The document holds id 6 twice, and the first value, "Animals", is the one found. An id that
  // does not occur gives null.
  ASSERT_TRUE(global->GetGlobalConfig(6));
  EXPECT_EQ(global->GetGlobalConfig(6)->c_data, "Animals");
  EXPECT_EQ(global->GetGlobalConfig(3003), nullptr);
}

class BannersTest : public ::testing::Test {
 protected:
  testing_support::TestWorld world_;
};

TEST_F(BannersTest, RefreshesAnnounceEvenWithoutADailyBanner) {
  int raised = 0;
  // Connected before Load, so an event raised by the load would be counted too. The total of two
  // therefore belongs to the two refresh calls alone.
  auto connection = GameResponse::Data::onBannerDataRefreshed.Connect(
      [&](const std::shared_ptr<BannerDataRefreshedArgs>&) { ++raised; });
  LV_HFConfigAgent agent;
  agent.Load();
  EXPECT_TRUE(agent.IsDone());
  EXPECT_TRUE(agent.GetTodayBannerConfigs().empty());
  agent.RefreshDailyBannerData(engine::DateTime::Of(2025, 6, 15));
  agent.RefreshData();
  EXPECT_EQ(raised, 2);
}

TEST_F(BannersTest, BannerChecksByType) {
  PictureData a, b;
  a.nameID = "a";
  b.nameID = "b";
  struct Case {
    BannerConfigType type;
    BannerGotoType gotoType;
    bool shown;
  } cases[] = {
      {BannerConfigType::Daily, BannerGotoType::None, false},
      {BannerConfigType::Facebook, BannerGotoType::None, false},
      {BannerConfigType::Goto, BannerGotoType::None, false},
      {BannerConfigType::Goto, BannerGotoType::Setting, true},
      {BannerConfigType::Story, BannerGotoType::None, true},
      {static_cast<BannerConfigType>(3), BannerGotoType::None, false},
  };
  // No picture list is passed, so these types must be decided without one. A goto banner needs a
  // real target, a story banner needs none, and the bare number 3 is refused.
  for (const Case& c : cases) {
    BannerConfig banner;
    banner.type = c.type;
    banner.gotoType = c.gotoType;
    EXPECT_EQ(LV_HFConfigAgent::CheckBannerConfig(banner, nullptr), c.shown) << static_cast<int>(c.type);
  }
  // A picture banner takes one picture out of the list; with none left it is still shown.
  std::vector<const PictureData*> pictures{&a, &b};
  BannerConfig first, second, third;
  first.type = second.type = third.type = BannerConfigType::Picture;
  // The check changes both arguments: it writes the chosen id into the banner and removes that
  // picture from the list. Sharing one list is what keeps two banners from showing the same
  // picture.
  EXPECT_TRUE(LV_HFConfigAgent::CheckBannerConfig(first, &pictures));
  EXPECT_TRUE(LV_HFConfigAgent::CheckBannerConfig(second, &pictures));
  EXPECT_TRUE(pictures.empty());
  // Either banner may get either picture, so the pair is compared without order.
  EXPECT_EQ((std::set<std::string>{first.picId, second.picId}), (std::set<std::string>{"a", "b"}));
  EXPECT_TRUE(LV_HFConfigAgent::CheckBannerConfig(third, &pictures));
  // An empty picId is the only sign that no picture was left, since the check still answers true.
  EXPECT_TRUE(third.picId.empty());
  // Pins the number behind the name, so that inserting a type before Story is noticed.
  EXPECT_EQ(static_cast<int>(BannerConfigType::Story), 5);
}

}  // namespace
