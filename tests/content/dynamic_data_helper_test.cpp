/*
 * Drives the static DynamicDataHelper facade through the states a program can be in: no registry,
 * the runtime registry alone, and the data registry with a loaded player save. Likes and share
 * texts go through the facade into the player save, so those tests call StartRegistry first and
 * read the result back through the facade or the player agent. The top and editing picture names
 * are kept apart from the stored texts. The order inside a test matters, because Instance()
 * creates a registry that later calls would then find.
 */
#include "content/catalogue/DynamicDataHelper.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads_analytics/StatisticsHelper.h"
#include "content/catalogue/DataManager.h"
#include "content/catalogue/DynamicDataManager.h"
#include "content_startup.h"
#include "framework/hubs/GameResponse.h"
#include "storage/LV_PlayerSaveConfig.h"
#include "support/test_world.h"

namespace {

using engine::DateTime;
using LikeType = StatisticsHelper::LikeType;

// Appends the piece whole, so multi-byte characters are never split: Repeat("a" + euro + smile,
// 30) gives 90 characters in 240 bytes.
std::string Repeat(const std::string& piece, size_t times) {
  std::string out;
  for (size_t i = 0; i < times; ++i) out += piece;
  return out;
}

// The world alone creates neither registry. Each test decides which one exists, and the answers
// depend on that choice.
class DynamicDataHelperTest : public ::testing::Test {
 protected:
  void StartRegistry() { content_startup::LoadBuiltIn(world_, R"({"Global": [{"c_id": 0, "c_data": "1"}]})"); }
  // Instance() creates the data registry when there is none, so this must not be used in a test
  // that checks for its absence.
  LV_PlayerConfigAgent* Player() { return DataManager::Instance()->playerDataProxy(); }
  testing_support::TestWorld world_;
};

TEST_F(DynamicDataHelperTest, WithoutEitherRegistryEveryQueryAnswersItsNeutralValue) {
  const struct {
    const char* name;
    std::function<bool()> neutral;
  } cases[] = {
      {"GetAllEventConfig", [] { return DynamicDataHelper::GetAllEventConfig() == nullptr; }},
      {"GetEventConfig", [] { return DynamicDataHelper::GetEventConfig("e", false) == nullptr; }},
      {"GetChristmasDateRange",
       [] {
         // The neutral range is not an empty one: it starts in the year 3008, so a present-day
         // date lies before it. With the runtime registry but no data the answer is a pair of
         // default dates instead.
         return DynamicDataHelper::GetChristmasDateRange() ==
                std::make_pair(DateTime::Of(3008, 1, 1), DateTime::Of(3108, 1, 1));
       }},
      {"GetChristmasMetaDataStr", [] { return DynamicDataHelper::GetChristmasMetaDataStr(1) == nullptr; }},
      {"GetAllChristmasConfig", [] { return DynamicDataHelper::GetAllChristmasConfig() == nullptr; }},
      {"GetChristmasConfig", [] { return DynamicDataHelper::GetChristmasConfig("c") == nullptr; }},
      {"GetChristmasConfig_FromPic", [] { return DynamicDataHelper::GetChristmasConfig_FromPic("p") == nullptr; }},
      {"GetChristmasPic", [] { return DynamicDataHelper::GetChristmasPic("p") == nullptr; }},
      {"CanUnlockChristmasConfig", [] { return !DynamicDataHelper::CanUnlockChristmasConfig("c"); }},
      {"CheckPicIsChristmasPic", [] { return !DynamicDataHelper::CheckPicIsChristmasPic("p"); }},
      {"GetPicLikeData", [] { return DynamicDataHelper::GetPicLikeData("p") == nullptr; }},
      {"IsContainSharePicTalkText", [] { return !DynamicDataHelper::IsContainSharePicTalkText("p"); }},
      {"GetSharePicTalkTex", [] { return DynamicDataHelper::GetSharePicTalkTex("p") == nullptr; }},
      {"GetAllSharePicTalkTexs", [] { return DynamicDataHelper::GetAllSharePicTalkTexs() == nullptr; }},
      {"IsContainTopTalkTextPicName", [] { return !DynamicDataHelper::IsContainTopTalkTextPicName(); }},
      {"GetTopTalkTextInfo", [] { return DynamicDataHelper::GetTopTalkTextInfo() == nullptr; }},
      {"changes do nothing",
       [] {
         DynamicDataHelper::AddLike("p", LikeType::list);
         DynamicDataHelper::UnAddLike("p");
         DynamicDataHelper::AddTalkTexLike(3);
         DynamicDataHelper::UnAddLikeTalkTex(3);
         DynamicDataHelper::UpdateMyLikeToPicTalkTex("p", true);
         DynamicDataHelper::UpdateTotalLikeToPicTalkTex("p", 4);
         DynamicDataHelper::AddSharePicTalkTex("p", "hello");
         // The typed empty pointer selects the overload that takes a record rather than the one
         // that takes text, and shows that a null record is accepted here.
         DynamicDataHelper::AddSharePicTalkTex("p", std::shared_ptr<MyTalkTextInfo>());
         DynamicDataHelper::UnAddSharePicTalkText("p");
         DynamicDataHelper::UpdateNewTopTalkText("p");
         // UpdateNewTopTalkText("p") has just run, yet there must be no top text, because no share
         // text could be stored for "p" without a player save.
         return !DynamicDataHelper::IsContainTopTalkTextPicName() && DynamicDataHelper::GetTopTalkTextInfo() == nullptr;
       }},
  };
  for (const auto& c : cases) {
    // The cases only return a bool, so the name in the trace is what tells a failing query from
    // the others.
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(c.neutral());
  }
  // Checked after the whole loop, and through InstanceNotAutoCreate, because Instance() would
  // itself create the object whose absence is being tested.
  EXPECT_EQ(DynamicDataManager::InstanceNotAutoCreate(), nullptr) << "no query creates the runtime registry";
  EXPECT_EQ(DataManager::InstanceNotAutoCreate(), nullptr) << "nor the data registry";
}

TEST_F(DynamicDataHelperTest, TheLoadsDoNothingAndNeverCallBack) {
  // The registry has to exist first. Otherwise the silent loads could be put down to its absence,
  // which the test above already covers.
  DynamicDataManager::Instance();
  int calls = 0;
  DynamicDataHelper::LoadEventData([&] { ++calls; });
  DynamicDataHelper::LoadChristmasData([&] { ++calls; });
  DynamicDataHelper::LoadLikeData([&] { ++calls; });
  DynamicDataManager::Instance()->LoadData([&] { ++calls; });
  // Ten frames give a callback that was put off to a later frame the chance to run, so the zero
  // below covers late calls as well as immediate ones.
  world_.StepFrames(10);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(DynamicDataHelper::GetAllEventConfig(), nullptr);
  EXPECT_EQ(DynamicDataHelper::GetPicLikeData("p"), nullptr);
}

TEST_F(DynamicDataHelperTest, WithTheRuntimeRegistryButNoChristmasDataTheRangeIsZero) {
  DynamicDataManager::Instance();
  // Pairs with the no-registry case: once the registry exists the 3008 to 3108 range is no longer
  // returned, so a caller can meet two different "no data" answers.
  EXPECT_EQ(DynamicDataHelper::GetChristmasDateRange(), std::make_pair(DateTime(), DateTime()));
}

TEST_F(DynamicDataHelperTest, ALikeIsMarkedInThePlayerSaveEvenWithoutTheRuntimeRegistry) {
  StartRegistry();
  // Only the data registry is loaded here, so the mark must reach the player save without any like
  // counts being present.
  DynamicDataHelper::AddLike("p1", LikeType::finish);
  EXPECT_TRUE(Player()->IsPicMyLike("p1"));
  DynamicDataHelper::UnAddLike("p1");
  EXPECT_FALSE(Player()->IsPicMyLike("p1"));
  // Talk text likes are keyed by number and picture likes by name. Each kind has its own pair of
  // calls and its own query on the player agent.
  DynamicDataHelper::AddTalkTexLike(12);
  EXPECT_TRUE(Player()->IsTalkTexMyLike(12));
  DynamicDataHelper::UnAddLikeTalkTex(12);
  EXPECT_FALSE(Player()->IsTalkTexMyLike(12));
}

TEST_F(DynamicDataHelperTest, ShareTextsAreCutToEightyWholeCharacters) {
  const std::string euro = "\xE2\x82\xAC";       // 3 bytes
  const std::string smile = "\xF0\x9F\x98\x80";  // 4 bytes
  // The limit counts characters, not bytes: 80 euro signs are 240 bytes and stay whole. With 79
  // "a" and two smiles the first smile is character 80 and survives, though a cut at byte 80 would
  // split it. In the mixed case 26 groups of three make 78 characters, and one "a" and one euro
  // fill the last two places.
  const struct {
    const char* name;
    std::string text;
    std::string expected;
  } cases[] = {
      {"empty", "", ""},
      {"short", "hello", "hello"},
      {"exactly 80 stays whole", Repeat("a", 80), Repeat("a", 80)},
      {"81 is cut to 80", Repeat("a", 81), Repeat("a", 80)},
      {"80 three-byte characters stay", Repeat(euro, 80), Repeat(euro, 80)},
      {"81 three-byte characters", Repeat(euro, 81), Repeat(euro, 80)},
      {"a four-byte character astride the cut", Repeat("a", 79) + smile + smile, Repeat("a", 79) + smile},
      {"mixed widths", Repeat("a" + euro + smile, 30), Repeat("a" + euro + smile, 26) + "a" + euro},
  };
  StartRegistry();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DynamicDataHelper::CutToCharacters(c.text, DynamicDataHelper::kMaxTalkTextLength), c.expected);
    // The same picture is used for each case, so the first case adds a record, even with an empty
    // text, and the later ones overwrite it. The cut must therefore hold on both the add and the
    // update path.
    DynamicDataHelper::AddSharePicTalkTex("pic", c.text);
    ASSERT_NE(DynamicDataHelper::GetSharePicTalkTex("pic"), nullptr);
    EXPECT_EQ(SaveTextOf(DynamicDataHelper::GetSharePicTalkTex("pic")->talktext), c.expected);
  }
}

TEST_F(DynamicDataHelperTest, ASecondShareTextUpdatesTheStoredRecord) {
  StartRegistry();
  std::vector<std::string> added, updated;
  // The handlers append to the vectors by reference. The connections are declared after the
  // vectors and so are destroyed before them.
  auto on_add = GameResponse::Data::OnAddShareTalkTex.Connect([&](std::string p, std::string) { added.push_back(p); });
  auto on_update =
      GameResponse::Data::OnUpdateShareTalkTex.Connect([&](std::string, std::string t) { updated.push_back(t); });
  DynamicDataHelper::AddSharePicTalkTex("p1", "first");
  // The raw pointer is kept to compare identity later. It belongs to the player's share texts and
  // is not read again once the record is removed below.
  MyTalkTextInfo* record = DynamicDataHelper::GetSharePicTalkTex("p1");
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(SaveTextOf(record->picName), "p1");
  EXPECT_FALSE(record->isLike);
  EXPECT_EQ(record->totalLike, 0);
  // Both like fields are moved off their defaults before the second text arrives. A record rebuilt
  // from scratch would show false and 0 again and fail the checks below.
  DynamicDataHelper::UpdateMyLikeToPicTalkTex("p1", true);
  DynamicDataHelper::UpdateTotalLikeToPicTalkTex("p1", 7);
  DynamicDataHelper::AddSharePicTalkTex("p1", "second");
  EXPECT_EQ(DynamicDataHelper::GetSharePicTalkTex("p1"), record) << "the same record, changed in place";
  EXPECT_EQ(SaveTextOf(record->talktext), "second");
  EXPECT_TRUE(record->isLike);
  EXPECT_EQ(record->totalLike, 7);
  EXPECT_EQ(added, (std::vector<std::string>{"p1"}));
  // The two like updates also changed the record, but they raise no text update event: only
  // "second" is in the list.
  EXPECT_EQ(updated, (std::vector<std::string>{"second"}));
  ASSERT_NE(DynamicDataHelper::GetAllSharePicTalkTexs(), nullptr);
  EXPECT_EQ(DynamicDataHelper::GetAllSharePicTalkTexs()->size(), 1u);
  DynamicDataHelper::UnAddSharePicTalkText("p1");
  EXPECT_FALSE(DynamicDataHelper::IsContainSharePicTalkText("p1"));
}

TEST_F(DynamicDataHelperTest, TheTopShareTextIsKnownOnlyOnceSetAndStored) {
  StartRegistry();
  EXPECT_FALSE(DynamicDataHelper::IsContainTopTalkTextPicName()) << "no top picture yet";
  EXPECT_EQ(DynamicDataHelper::GetTopTalkTextPicName(), "");
  // Setting the name comes before storing the text on purpose. The name alone does not count, and
  // the text that arrives later completes it without a second call.
  DynamicDataHelper::UpdateNewTopTalkText("p2");
  EXPECT_FALSE(DynamicDataHelper::IsContainTopTalkTextPicName()) << "set, but the player wrote nothing for it";
  DynamicDataHelper::AddSharePicTalkTex("p2", "look");
  EXPECT_TRUE(DynamicDataHelper::IsContainTopTalkTextPicName());
  ASSERT_NE(DynamicDataHelper::GetTopTalkTextInfo(), nullptr);
  EXPECT_EQ(SaveTextOf(DynamicDataHelper::GetTopTalkTextInfo()->talktext), "look");
  // The editing name is returned as given, although no text is stored for "p3".
  DynamicDataHelper::UpdateEditingTalkText("p3");
  EXPECT_EQ(DynamicDataHelper::GetEditingTalkText(), "p3");
}

TEST_F(DynamicDataHelperTest, ThePictureNamesStartEmptyInEveryWorld) {
  // Catches names left behind by tests that ran earlier in the same process.
  EXPECT_EQ(DynamicDataHelper::GetEditingTalkText(), "");
  EXPECT_EQ(DynamicDataHelper::GetTopTalkTextPicName(), "");
  {
    // A second world inside the fixture's own. Both names are set while it lives and must be gone
    // once it is destroyed at the closing brace, so they may not outlive a world as plain static
    // state would.
    testing_support::TestWorld earlier;
    DynamicDataHelper::UpdateEditingTalkText("a");
    DynamicDataHelper::UpdateNewTopTalkText("b");
  }
  EXPECT_EQ(DynamicDataHelper::GetEditingTalkText(), "");
  EXPECT_EQ(DynamicDataHelper::GetTopTalkTextPicName(), "");
}

}  // namespace
