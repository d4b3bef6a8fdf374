/*
 * Loads small JSON documents into the picture catalogue and checks the lists, lookups, marks and
 * recommendations that come out. Start fills the catalogue owned by DataManager, and a test either
 * works on that one or changes the clock, the first opening or the stored states and then calls
 * Build for a second catalogue. Such changes have to come before Build, because they take effect
 * while the catalogue loads. The player's first day is the default state and alters both sorting
 * and new marks, so tests of the ordinary behaviour call OpenedDaysAgo first. The recommendation
 * tests share one document and depend on the random seed and on the sequence of refresh numbers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "framework/GameUtil.h"
#include "content/catalogue/DataHelper.h"
#include "content/catalogue/DataManager.h"
#include "content/configuration/EventConfig.h"
#include "content/agents/LV_ImgConfigAgent.h"
#include "content_startup.h"
#include "engine/core/application.h"
#include "framework/hubs/GameResponse.h"
#include "framework/hubs/HubEvent.h"
#include "framework/JsonHelper.h"
#include "framework/hubs/UIEventAction.h"
#include "framework/GamePrefs.h"
#include "content/agents/LV_PlayerConfigAgent.h"
#include "support/test_world.h"

namespace {

using PicList = LV_ImgConfigAgent::PicList;

// A picture record of the document; `more` holds further keys, each with a leading comma.
std::string Pic(const std::string& name, const std::string& cls, int allOrder, const std::string& more = "") {
  // The name and class are pasted in as they are, so they must not contain characters that JSON
  // would need escaped.
  return R"({"c_name": ")" + name + R"(", "c_class": ")" + cls + R"(", "c_all_order": )" + std::to_string(allOrder) +
         more + "}";
}

std::string Join(const std::vector<std::string>& parts) {
  std::string out;
  // The separator goes in front of a part once there is text, so no comma trails, which JSON would
  // reject.
  for (const std::string& p : parts) out += (out.empty() ? "" : ", ") + p;
  return out;
}

// A null list gives the same empty result as an empty one, so tests that care about the difference
// compare with nullptr directly.
std::vector<std::string> Ids(const PicList* list) {
  std::vector<std::string> ids;
  if (list)
    for (const PictureData* p : *list) ids.push_back(p->nameID);
  return ids;
}

class PictureCatalogueTest : public ::testing::Test {
 protected:
  // Runs the start-up load of a document with these Global entries (besides the version) and sections.
  void Start(const std::string& globals, const std::string& sections) {
    // The version entry always comes first, so globals need no leading comma of their own.
    std::string global = R"({"c_id": 0, "c_data": "1"})";
    if (!globals.empty()) global += ", " + globals;
    // A comma is written before the sections in any case, so at least one section has to be
    // passed.
    content_startup::LoadBuiltIn(world_, R"({"Global": [)" + global + "], " + sections + "}");
  }
  // The first opening `days` days ago: 0 keeps the new player's first day.
  void OpenedDaysAgo(int days) {
    // Works in seconds: 3 days ago is now minus 259200. The 64-bit factor keeps a large number of
    // days from overflowing int.
    player()->FirstOpenTick(std::to_string(GameUtil::GetCurrentTimestamp() - int64_t{days} * 86400));
  }
  // A catalogue built now, as the next start would build it.
  std::unique_ptr<LV_ImgConfigAgent> Build() {
    // This agent exists beside the one in DataManager, so changes made through one pointer say
    // nothing about the lists of the other.
    auto agent = std::make_unique<LV_ImgConfigAgent>();
    agent->Init();
    agent->Load();
    return agent;
  }
  LV_PlayerConfigAgent* player() { return DataManager::Instance()->playerDataProxy(); }
  void Painted(const std::string& id, const std::string& cls, bool finished = false) {
    // A finished painting is stored with 1 and its flag set, a started one with 0.5. Both count as
    // painted for the recommendations, but only the finished one drops out of the recent pictures.
    player()->GetSaveData()->AddPic(
        std::make_shared<MyPictureInfo>(MyPictureInfo{id, cls, finished ? 1.f : 0.5f, finished, 0, false, "1", 0}));
  }

  testing_support::TestWorld world_;
};

// ---- tabs, lookups and validity ------------------------------------------------------------------------------------

TEST_F(PictureCatalogueTest, TabsFollowTheListedClassesWithTheirIconWords) {
  // Class names and icon words pair up by position: Animals at index 2 takes animal. The blank
  // entry gives no tab, nor does Empty, which has no pictures, and Flowers at index 5 finds no
  // word, so its icon names keep a gap, as in mi__1.
  Start(R"({"c_id": 6, "c_data": "All,,Animals,Bonus,Empty,Flowers"}, {"c_id": 7, "c_data": "all,,animal,bonus"})",
        R"("Picture": [)" +
            Join({Pic("a1", "Animals", 5), Pic("a2", "Animals", 9, R"(, "c_viceclass": "Flowers")"),
                  Pic("f1", "Flowers", 7), Pic("h1", "Hidden", 3), Pic("b1", "Bonus", 50),
                  Pic("dc", "Animals", 20, R"(, "c_choice_tag": 1)")}) +
            "]");
  // Moves past the first day, whose different sorting of All would blur the order checked below.
  OpenedDaysAgo(3);
  auto catalogue = Build();

  struct Tab {
    const char* name;
    bool isAll;
    const char* normal;
    const char* selected;
  } expected[] = {{"All", true, "mi_all_1", "mi_all_2"},
                  {"Animals", false, "mi_animal_1", "mi_animal_2"},
                  {"Bonus", false, "mi_bonus_1", "mi_bonus_2"},  // listed, shown, though no tab list holds bonus
                  {"Flowers", false, "mi__1", "mi__2"}};         // fewer icon words than classes
  const std::vector<PictureClass>& tabs = catalogue->GetAllPicClass();
  // Has to stop the test on a mismatch, since the loop indexes expected with the size of tabs.
  ASSERT_EQ(tabs.size(), std::size(expected));
  for (size_t i = 0; i < tabs.size(); ++i) {
    EXPECT_EQ(tabs[i].name, expected[i].name);
    EXPECT_EQ(tabs[i].isAll, expected[i].isAll) << tabs[i].name;
    EXPECT_EQ(tabs[i].iconName_normal, expected[i].normal) << tabs[i].name;
    EXPECT_EQ(tabs[i].iconName_selected, expected[i].selected) << tabs[i].name;
    // The count stays 0 even for Animals, which holds two pictures, so it can't be used as the
    // size of a tab.
    EXPECT_EQ(tabs[i].count, 0);
  }

  // Higher all-order first in every tab; the daily choice and the bonus pictures are in none.
  EXPECT_EQ(Ids(catalogue->GetPicDatas("All")), (std::vector<std::string>{"a2", "f1", "a1", "h1"}));
  EXPECT_EQ(Ids(catalogue->GetPicDatas("Animals")), (std::vector<std::string>{"a2", "a1"}));
  // a2 appears here through its c_viceclass and in Animals through its c_class, yet only once in
  // All.
  EXPECT_EQ(Ids(catalogue->GetPicDatas("Flowers")), (std::vector<std::string>{"a2", "f1"}));
  EXPECT_EQ(Ids(catalogue->GetPicDatas("Hidden")), (std::vector<std::string>{"h1"}));  // no tab, list answered
  // A listed class without pictures answers null, not an empty list, so callers have to test the
  // pointer.
  EXPECT_EQ(catalogue->GetPicDatas("Empty"), nullptr);
  EXPECT_EQ(catalogue->GetPicDatas("Bonus"), nullptr);
  EXPECT_EQ(catalogue->GetPicDatas(""), nullptr);

  // a1, a2, f1 and h1 count in both calls. With true the result is 5, still one less than the six
  // records of the document.
  EXPECT_EQ(catalogue->GetTotalPicCount(false), 4);
  EXPECT_EQ(catalogue->GetTotalPicCount(true), 5);
  // The daily choice picture is in no tab, but a lookup by id finds it even without the flag that
  // bonus pictures need.
  ASSERT_NE(catalogue->GetPicData("dc", false), nullptr);
  EXPECT_EQ(Ids(&catalogue->GetDailyChoicePicDatas()), (std::vector<std::string>{"dc"}));
  EXPECT_EQ(catalogue->GetPicData("b1", false), nullptr);
  EXPECT_NE(catalogue->GetPicData("b1", true), nullptr);
  EXPECT_EQ(catalogue->GetPicData("", true), nullptr);
  // Agrees with the head of All: dc with all-order 20 and b1 with 50 are higher than a2 with 9 but
  // are passed over.
  EXPECT_EQ(catalogue->GetTheLatestPicData()->nameID, "a2");
}

TEST_F(PictureCatalogueTest, OnlyPicturesValidTodayEnterAnyList) {
  world_.ExpectLog(engine::LogType::Error, "the same picNameID in m_AllPicDataDic!, picNameID = twice");
  world_.ExpectLog(engine::LogType::Error, "the same picNameID in m_EventPicDataDic!, picNameID = bonus");
  // Today is 2025-06-15 and the player is on the first day. So dated has begun, expired ended two
  // weeks ago, and later, whose limits 50 and 60 count days of play, has not begun.
  Start("", R"("Picture": [)" +
                Join({Pic("dated", "A", 1, R"(, "c_valid_date": "2025-06-01", "c_top100_tag": 1)"),
                      Pic("expired", "A", 2, R"(, "c_end_date": "2025-06-01", "c_top100_tag": 1, "c_topweek_tag": 1)"),
                      Pic("later", "A", 3, R"(, "c_valid_playdays": "50", "c_valid_type": "playdays",
                          "c_end_date": "60", "c_topweek_tag": 1)"),
                      Pic("twice", "A", 4, R"(, "c_top100_tag": 1)"), Pic("twice", "B", 5, R"(, "c_top100_tag": 1)"),
                      Pic("bonus", "Bonus", 6, R"(, "c_end_date": "2000-01-01")"), Pic("bonus", "Bonus", 7)}) +
                "]");
  LV_ImgConfigAgent* catalogue = DataManager::Instance()->picDataProxy();
  // It is the first day here, but no picture has a tutorial order, so the all-order decides: 4
  // before 1.
  EXPECT_EQ(Ids(catalogue->GetPicDatas("All")), (std::vector<std::string>{"twice", "dated"}));
  EXPECT_EQ(Ids(catalogue->GetPicDatas("B")), std::vector<std::string>{});  // the repeated record goes no further...
  EXPECT_EQ(catalogue->GetPicData("twice", true)->className, "A");
  // ...but the top lists took it before the id test, as the document lists it.
  EXPECT_EQ(Ids(&catalogue->GetTop100PicDatas()), (std::vector<std::string>{"dated", "twice", "twice"}));
  // Both pictures tagged for the week are invalid today, so the date test comes before the top
  // lists, while the id test comes after them.
  EXPECT_TRUE(catalogue->GetTopWeekPicDatas().empty());
  EXPECT_EQ(catalogue->GetPicData("expired", true), nullptr);
  EXPECT_EQ(catalogue->GetPicData("later", true), nullptr);
  // Bonus pictures are kept whatever their dates; the first of an id wins.
  EXPECT_EQ(catalogue->GetPicData("bonus", true)->c_all_order, 6);
}

TEST_F(PictureCatalogueTest, LongPictureHalvesAreFoundByAllOrderFirstRecordWinning) {
  // The halves of one long picture have neighbouring all-orders, 11 with tag 1 and 10 with tag 2.
  // The other two records reuse those numbers, once with a tag and once without.
  Start("", R"("Picture": [)" +
                Join({Pic("left", "A", 11, R"(, "c_longpic_tag": 1)"), Pic("right", "A", 10, R"(, "c_longpic_tag": 2)"),
                      Pic("again", "A", 10, R"(, "c_longpic_tag": 2)"), Pic("plain", "A", 11)}) +
                "]");
  struct Case {
    const char* id;
    bool found;
    const char* half;
    bool first;
  } cases[] = {{"left", true, "left", true},
               {"right", true, "right", false},
               {"again", true, "right", false},  // same all-order as an earlier half
               {"plain", true, "left", true},    // not a half itself, answered as the half of its all-order
               {"none", false, nullptr, false}};
  for (const Case& c : cases) {
    // Starts as true so that the false expected for right, again and none must have been written
    // by the call, even when the lookup fails.
    bool first = true;
    PictureData* half = nullptr;
    EXPECT_EQ(DataHelper::GetLongPicDataResult(c.id, first), c.found) << c.id;
    EXPECT_EQ(first, c.first) << c.id;
    EXPECT_EQ(DataHelper::IsLongPicData(c.id), c.found) << c.id;
    EXPECT_EQ(DataHelper::TryGetLongPicData(c.id, half), c.found) << c.id;
    // Null on either side turns into an empty string, so a lookup that finds nothing compares
    // equal to a case without a half.
    EXPECT_EQ(half ? half->nameID : "", c.half ? c.half : "") << c.id;
  }
  // Takes the all-order of one half and answers the other, so 11 leads to 10 and 10 to 11. For 12
  // the answer is null, although 11 is next to it, because no half has 12 itself.
  EXPECT_EQ(DataHelper::GetOtherHalfLongPicData(11)->nameID, "right");
  EXPECT_EQ(DataHelper::GetOtherHalfLongPicData(10)->nameID, "left");
  EXPECT_EQ(DataHelper::GetOtherHalfLongPicData(12), nullptr);
}

// ---- the new player's first day -------------------------------------------------------------------------------------

TEST_F(PictureCatalogueTest, TheFirstDaySortsAllByTutorialOrderAndHidesUpcomingDailyPictures) {
  Start("", R"("Picture": [)" +
                Join({Pic("t1", "A", 10, R"(, "c_tutorial_order": 1)"), Pic("t2", "A", 1, R"(, "c_tutorial_order": 5)"),
                      Pic("t3", "A", 3, R"(, "c_tutorial_order": 5)"),
                      Pic("soon", "A", 99, R"(, "c_daily_flag": 1, "c_valid_date": "2025-06-15")"),
                      Pic("past", "A", 98, R"(, "c_daily_flag": 1, "c_valid_date": "2025-06-10")")}) +
                "]");
  // The trusted date stays the 15th while the device clock says the evening before: the daily picture of the
  // 15th is valid, yet its start is still ahead of the device.
  world_.SetDeviceUtcMs(testing_support::TestWorld::kDeviceStartUtcMs - 16 * 3600 * 1000);
  auto firstDay = Build();
  // Tutorial order comes first, highest in front, and all-order breaks ties: t3 and t2 both have
  // 5, so 3 goes before 1. The picture past has no tutorial order and comes last in spite of its
  // 98.
  EXPECT_EQ(Ids(firstDay->GetPicDatas("All")), (std::vector<std::string>{"t3", "t2", "t1", "past"}));
  // The class list follows neither first-day rule: it sorts by all-order alone and still shows
  // soon.
  EXPECT_EQ(Ids(firstDay->GetPicDatas("A")), (std::vector<std::string>{"soon", "past", "t1", "t3", "t2"}));

  // The clock goes back to noon before the first opening is set, because OpenedDaysAgo counts from
  // the current time.
  world_.SetDeviceUtcMs(testing_support::TestWorld::kDeviceStartUtcMs);
  OpenedDaysAgo(1);
  auto later = Build();
  EXPECT_EQ(Ids(later->GetPicDatas("All")), (std::vector<std::string>{"soon", "past", "t1", "t3", "t2"}));
}

// ---- new marks ------------------------------------------------------------------------------------------------------

TEST_F(PictureCatalogueTest, NewMarksComeFromTheDocumentAndTheStoredStates) {
  Start("", R"("Picture": [)" +
                Join({Pic("fresh", "A", 1, R"(, "c_newFlag": 1)"), Pic("seen", "A", 2), Pic("plain", "A", 3)}) + "]");
  // One state belongs to a picture the document no longer flags, the other to a picture it does
  // not contain. Both must be stored before Build, which reads them.
  GamePrefs::SetString(LV_ImgConfigAgent::kPicMetaStateKey,
                       R"([{"picNameID": "seen", "newFlagCode": 1}, {"picNameID": "gone", "newFlagCode": 1}])");
  OpenedDaysAgo(2);
  auto catalogue = Build();
  EXPECT_TRUE(catalogue->IsPicHasNewFlag("fresh"));
  EXPECT_FALSE(catalogue->IsPicHasNewFlag("seen"));  // the document no longer flags it
  EXPECT_FALSE(catalogue->IsPicHasNewFlag("plain"));
  EXPECT_TRUE(catalogue->IsPicHasNewFlag("gone"));  // a stored state outlives its picture
  EXPECT_FALSE(catalogue->IsPicHasNewFlag(""));

  catalogue->WriteToFile();
  auto stored =
      JsonHelper::ToObject<std::vector<PicMetaState>>(GamePrefs::GetString(LV_ImgConfigAgent::kPicMetaStateKey));
  ASSERT_TRUE(stored);
  std::vector<std::pair<std::string, int>> pairs;
  for (const PicMetaState& s : *stored) pairs.emplace_back(s.picNameID, s.newFlagCode);
  // Code 1 is a mark and 2 a cleared one. The stored states keep their places, with seen turned
  // from 1 to 2, then fresh is appended; plain never had a mark and gets no record.
  EXPECT_EQ(pairs, (std::vector<std::pair<std::string, int>>{{"seen", 2}, {"gone", 1}, {"fresh", 1}}));
}

TEST_F(PictureCatalogueTest, FinishingClearsTheMarkForTheRunAndTheDocumentBringsItBackNextStart) {
  Start("", R"("Picture": [)" + Pic("fresh", "A", 1, R"(, "c_newFlag": 1)") + "]");
  OpenedDaysAgo(2);
  auto catalogue = Build();
  ASSERT_TRUE(catalogue->IsPicHasNewFlag("fresh"));
  // No call is made on the catalogue here: it has to hear of the finished picture through the
  // event.
  RaiseEvent(GameResponse::Paint::onPreFinishAllPaint, [](PreFinishAllPaintArgs& a) { a.picNameID = "fresh"; });
  EXPECT_FALSE(catalogue->IsPicHasNewFlag("fresh"));
  catalogue->WriteToFile();
  EXPECT_NE(GamePrefs::GetString(LV_ImgConfigAgent::kPicMetaStateKey).find(R"("newFlagCode":2)"), std::string::npos);

  // Ends the first run before the next one starts. The stored state of fresh is now 2, so the mark
  // below can only come from c_newFlag in the document.
  catalogue.reset();
  EXPECT_TRUE(Build()->IsPicHasNewFlag("fresh"));
}

TEST_F(PictureCatalogueTest, TheFirstDayShowsNoMarksAndKeepsTheStoredText) {
  Start("", R"("Picture": [)" + Pic("fresh", "A", 1, R"(, "c_newFlag": 1)") + "]");
  const std::string stored = R"([{"picNameID":"old","newFlagCode":1}])";
  GamePrefs::SetString(LV_ImgConfigAgent::kPicMetaStateKey, stored);
  // OpenedDaysAgo is left out on purpose, which keeps the player on the first day.
  auto catalogue = Build();
  EXPECT_FALSE(catalogue->IsPicHasNewFlag("fresh"));
  EXPECT_FALSE(catalogue->IsPicHasNewFlag("old"));
  EXPECT_TRUE(catalogue->PicMetaStates().empty());
  // The catalogue holds no states now, so writing them out would wipe the record of old; on the
  // first day the stored text has to stay exactly as it was.
  catalogue->WriteToFile();
  EXPECT_EQ(GamePrefs::GetString(LV_ImgConfigAgent::kPicMetaStateKey), stored);
}

TEST_F(PictureCatalogueTest, AnUnreadableStoredTextIsLoggedAndIgnored) {
  Start("", R"("Picture": [)" + Pic("fresh", "A", 1, R"(, "c_newFlag": 1)") + "]");
  // The code is text where a number is expected, so the JSON itself parses and only the conversion
  // of the field fails.
  GamePrefs::SetString(LV_ImgConfigAgent::kPicMetaStateKey, R"([{"picNameID": "x", "newFlagCode": "one"}])");
  OpenedDaysAgo(2);
  // Announced before Build, because the stored text is read, and the error logged, during the
  // load.
  world_.ExpectLog(engine::LogType::Error, "newFlagCode");
  auto catalogue = Build();
  EXPECT_TRUE(world_.HasLog(engine::LogType::Error, "newFlagCode"));
  EXPECT_TRUE(catalogue->IsPicHasNewFlag("fresh"));
  EXPECT_FALSE(catalogue->IsPicHasNewFlag("x"));
}

// ---- event, bonus and special insertions
// ------------------------------------------------------------------------------

TEST_F(PictureCatalogueTest, EventPicturesJoinAllOnlyAndSpecialTakesRecommendationsAtTheFront) {
  Start("", R"("Picture": [)" + Join({Pic("a", "A", 5), Pic("s1", "Special", 4), Pic("b", "Bonus", 1)}) +
                R"(], "EventPicture": [)" + Join({Pic("e1", "Facebook3333", 9), Pic("e2", "Facebook3333", 1)}) + "]");
  LV_ImgConfigAgent* catalogue = DataManager::Instance()->picDataProxy();
  // Only ids from the EventPicture section are accepted. Here e2, added with false, ends up last
  // and e1, added with true, first; the repeated call and the unknown id change nothing.
  catalogue->AddEventPicToAll("e2", false);
  catalogue->AddEventPicToAll("e1", true);
  catalogue->AddEventPicToAll("e1", true);    // already there
  catalogue->AddEventPicToAll("nope", true);  // not an event picture
  EXPECT_EQ(Ids(catalogue->GetPicDatas("All")), (std::vector<std::string>{"e1", "a", "s1", "e2"}));
  EXPECT_EQ(catalogue->GetPicDatas("Facebook3333"), nullptr);
  EXPECT_EQ(catalogue->GetPicData("e1", true), nullptr);  // not a catalogue lookup
  // Only a and s1 count: the bonus picture is outside this total, and the event pictures in All do
  // not raise it.
  EXPECT_EQ(catalogue->GetTotalPicCount(false), 2);

  catalogue->AddBonusEventPicToAll("b", false);
  EXPECT_EQ(Ids(catalogue->GetPicDatas("All")).back(), "b");

  // The result tells whether the list changed. It is false for a picture added before, for s1,
  // which belongs to the class anyway, and for an id the catalogue does not know.
  EXPECT_TRUE(catalogue->AddRecomendPicToSpecial("a"));
  EXPECT_FALSE(catalogue->AddRecomendPicToSpecial("a"));
  EXPECT_FALSE(catalogue->AddRecomendPicToSpecial("s1"));
  EXPECT_FALSE(catalogue->AddRecomendPicToSpecial("unknown"));
  EXPECT_EQ(Ids(catalogue->GetPicDatas("Special")), (std::vector<std::string>{"a", "s1"}));
}

TEST_F(PictureCatalogueTest, CollectingAnActivityRewardAddsItsPicturesToAll) {
  Start("", R"("Picture": [)" + Pic("a", "A", 5) + R"(], "EventPicture": [)" +
                Join({Pic("e1", "Facebook3333", 9), Pic("e2", "Facebook3333", 1)}) + "]");
  EventConfig reward;
  reward.c_Eventid = "ev";
  // The reward names e2 first, yet e1 with all-order 9 ends up before a with 5, and e2 with 1
  // after it.
  reward.c_event_pic = {"e2", "e1"};
  // The arguments carry only a pointer to the reward, so it has to stay alive while the event is
  // handled.
  RaiseEvent(UIEventAction::onActivityRewardGetBtnClick,
             [&](ActivityRewardGetBtnClickArgs& a) { a.activityReward = &reward; });
  EXPECT_EQ(Ids(DataHelper::GetPicDatas("All")), (std::vector<std::string>{"e1", "a", "e2"}));
}

// ---- recent pictures and data-set changes
// -----------------------------------------------------------------------------

TEST_F(PictureCatalogueTest, NearestDaysPicturesAreRecentUnfinishedOnesWithARandomFallback) {
  Start(R"({"c_id": 6, "c_data": "A"})", R"("Picture": [)" +
                                             Join({Pic("old", "A", 1, R"(, "c_valid_date": "2025-05-01")"),
                                                   Pic("new", "A", 2, R"(, "c_valid_date": "2025-06-12")"),
                                                   Pic("done", "A", 3, R"(, "c_valid_date": "2025-06-13")"),
                                                   Pic("edge", "A", 4, R"(, "c_valid_date": "2025-06-10")")}) +
                                             "]");
  Painted("done", "A", true);
  LV_ImgConfigAgent* catalogue = DataManager::Instance()->picDataProxy();
  // Five days before 15 June is 10 June: old is too early, and done is recent but finished. The
  // result puts new first although edge has the higher all-order.
  const PicList recent = catalogue->GetNearestDaysPicDatas(5, false);
  EXPECT_EQ(Ids(&recent), (std::vector<std::string>{"new", "edge"}));  // the threshold day itself counts
  EXPECT_TRUE(catalogue->GetNearestDaysPicDatas(1, false).empty());
  // One day back is 14 June, which no picture reaches. With true the call then answers one picture
  // instead of none, and only its class is checked because the pick is random.
  const PicList fallback = catalogue->GetNearestDaysPicDatas(1, true);
  ASSERT_EQ(fallback.size(), 1u);
  EXPECT_EQ(fallback[0]->className, "A");
}

TEST_F(PictureCatalogueTest, DataSetChangesAndNewUserOrderKeepTheTabsInStep) {
  Start("", R"("Picture": [)" + Join({Pic("a", "A", 5, R"(, "c_feature": "hot,like,odd")"), Pic("b", "B", 3)}) + "]");
  LV_ImgConfigAgent* catalogue = DataManager::Instance()->picDataProxy();

  PictureData extra;
  extra.nameID = "x";
  extra.className = "A";
  extra.c_all_order = 4;
  // All-order 4 would belong between a with 5 and b with 3; with false the picture goes to the
  // front of All and of its class instead.
  catalogue->_AddPicsToDataSet({&extra}, false);  // unsorted: in front
  EXPECT_EQ(Ids(catalogue->GetPicDatas("All")), (std::vector<std::string>{"x", "a", "b"}));
  EXPECT_EQ(Ids(catalogue->GetPicDatas("A")), (std::vector<std::string>{"x", "a"}));
  PictureData other = extra;
  other.nameID = "y";
  other.c_all_order = 9;
  // With true the lists are sorted again, to 9, 5, 4, 3. The picture x is passed a second time and
  // must not appear or count twice.
  catalogue->_AddPicsToDataSet({&other, &extra}, true);
  EXPECT_EQ(Ids(catalogue->GetPicDatas("All")), (std::vector<std::string>{"y", "a", "x", "b"}));
  EXPECT_EQ(catalogue->GetTotalPicCount(false), 4);

  // Removal has to reach All, the class list and the lookup by id together, or one of them would
  // still offer the picture.
  catalogue->_RemovePicsFromDataSet({catalogue->GetPicData("a", false)});
  EXPECT_EQ(Ids(catalogue->GetPicDatas("All")), (std::vector<std::string>{"y", "x", "b"}));
  EXPECT_EQ(Ids(catalogue->GetPicDatas("A")), (std::vector<std::string>{"y", "x"}));
  EXPECT_EQ(catalogue->GetPicData("a", true), nullptr);

  // Each entry is id, date, order. The second names no catalogue picture and is dropped from the
  // result.
  const std::vector<LV_XinYongHuImgAgent::NUPicData> newUser = {{"b", engine::DateTime::Of(2025, 6, 1), 70},
                                                                {"unknown", engine::DateTime::Of(2025, 6, 1), 1}};
  auto ordered = catalogue->_GetPicDatas_NewUserPic(&newUser, true);
  ASSERT_TRUE(ordered);
  EXPECT_EQ(Ids(&*ordered), std::vector<std::string>{"b"});
  // The order and date are written into the catalogue's own record, so b keeps 70 in place of 3
  // after the call.
  EXPECT_EQ(catalogue->GetPicData("b", false)->c_all_order, 70);
  EXPECT_EQ(catalogue->GetPicData("b", false)->sortDate, engine::DateTime::Of(2025, 6, 1));
  // A null input gives no result at all, which differs from an empty list.
  EXPECT_FALSE(catalogue->_GetPicDatas_NewUserPic(nullptr, true));

  PictureData featured;
  featured.nameID = "f";
  featured.feature = {FeaturePictureType::hot, FeaturePictureType::like};
  catalogue->_AddPicToFeatureMap(&featured);
  catalogue->_AddPicToFeatureMap(&featured);
  EXPECT_EQ(catalogue->FeaturePicDatas().at(FeaturePictureType::hot).size(), 2u);
  // A type that no picture has gets no key in the map, so at() would throw for it.
  EXPECT_FALSE(catalogue->FeaturePicDatas().contains(FeaturePictureType::feature));
}

// ---- recommendations ----------------------------------------------------------------------------------------------

class RecommendationTest : public PictureCatalogueTest {
 protected:
  void SetUp() override {
    // Room distances are measured from ref with 500: near is 150 away, mid 350, far 790 and tooFar
    // 900. Moving a number across 200, 400 or 800 changes which pass can take the picture.
    std::vector<std::string> pics = {
        Pic("ref", "Animals", 1, R"(, "c_room_number": 500)"),
        Pic("near", "Animals", 2, R"(, "c_room_number": 650)"),     // within 200
        Pic("mid", "Animals", 3, R"(, "c_room_number": 850)"),      // within 400
        Pic("far", "Animals", 4, R"(, "c_room_number": 1290)"),     // within 800
        Pic("tooFar", "Animals", 5, R"(, "c_room_number": 1400)"),  // beyond every limit
        Pic("video", "Animals", 6, R"(, "c_room_number": 500, "c_unlock_type": "video")"),
        Pic("empty", "Animals", 7, R"(, "c_room_number": 0)"),
        Pic("painted", "Animals", 8, R"(, "c_room_number": 500)"),
        Pic("fl300", "Flowers", 9, R"(, "c_room_number": 300)"),
        Pic("fl900", "Flowers", 10, R"(, "c_room_number": 900)"),
        Pic("sea1", "Sea", 11, R"(, "c_room_number": 100)"),
        Pic("sea2", "Sea", 12, R"(, "c_room_number": 200)"),
    };
    Start("", R"("Picture": [)" + Join(pics) + "]");
    // Comes before the first recommendation, which builds its candidates from what is not yet
    // painted.
    Painted("painted", "Animals");
    catalogue_ = DataManager::Instance()->picDataProxy();
  }
  std::set<std::string> Set(const PicList& list) {
    std::vector<std::string> ids = Ids(&list);
    return {ids.begin(), ids.end()};
  }
  LV_ImgConfigAgent* catalogue_ = nullptr;
};

TEST_F(RecommendationTest, TheFirstRoundTakesOneSameClassPictureForEachReachableDistance) {
  engine::Random::InitState(11);
  // The arguments are the reference picture, the refresh number and how many to take. Number 0
  // begins a new sequence. The result is a reference to a list that the next call fills again, so
  // ids must be copied out before calling again.
  const PicList& list = catalogue_->GetRecommendedPicture("ref", 0, 3);
  // The candidates leave out painted, video-unlocked and room-less pictures.
  EXPECT_EQ(Set(catalogue_->UnCommendPicList()).count("painted") + Set(list).count("painted"), 0u);
  // Limits 200, 400 and 800 each move their one picture; nothing lies between 400 and 600 rooms away.
  EXPECT_EQ(Ids(&list), (std::vector<std::string>{"near", "mid", "far"}));
  EXPECT_EQ(&list, &catalogue_->GetRecommendedPicture("ref", 0, 3));  // the agent's own list
}

TEST_F(RecommendationTest, AnUnknownReferenceSkipsTheSameClassPassAndStillFillsTheList) {
  engine::Random::InitState(3);
  const PicList& list = catalogue_->GetRecommendedPicture("unknown", 0, 4);
  EXPECT_EQ(list.size(), 4u);
  // Twelve pictures less video, empty and painted leave these nine. ref is among them because here
  // it is an ordinary candidate.
  const std::set<std::string> allowed = {"ref", "near", "mid", "far", "tooFar", "fl300", "fl900", "sea1", "sea2"};
  for (const PictureData* p : list) EXPECT_TRUE(allowed.contains(p->nameID)) << p->nameID;
}

TEST_F(RecommendationTest, TastePassPicksRankedClassesWithinTheRoomSpread) {
  // Two Sea paintings stand against the single Animals painting from SetUp.
  Painted("sea1", "Sea");
  Painted("sea2", "Sea");  // Sea ranked; rooms 100 and 200: average 150, spread 50 -> 100..200
  PictureData* sea3 = catalogue_->GetPicData("fl300", false);
  // Changed directly in the catalogue's record, so the picture keeps the id fl300 while it counts
  // as Sea; sea1 and sea2 are painted and no longer candidates.
  sea3->className = "Sea";  // a candidate of the ranked class within the spread
  sea3->c_room_number = 180;
  // One picture alone fits the class and the room range, so the answer has to be the same whatever
  // the seed draws.
  for (int seed : {1, 2, 3, 4}) {
    engine::Random::InitState(static_cast<uint32_t>(seed));
    // Taking 0 pictures at refresh 0 rebuilds the candidates without using any up, which brings
    // back the fl300 picked under the previous seed.
    catalogue_->GetRecommendedPicture("unknown", 0, 0);
    const PicList& list = catalogue_->GetRecommendedPicture("unknown", 1, 1);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]->nameID, "fl300") << "seed " << seed;
  }
}

TEST_F(RecommendationTest, LaterRefreshesRotateThroughWhatWasShownOnceTheCandidatesRunOut) {
  engine::Random::InitState(9);
  // Nine candidates: "unknown" skips the same-class pass; the random pass takes everything asked for.
  EXPECT_EQ(catalogue_->GetRecommendedPicture("unknown", 0, 20).size(), 9u);  // more than there are: all of them
  EXPECT_TRUE(catalogue_->UnCommendPicList().empty());
  EXPECT_TRUE(catalogue_->GetRecommendedPicture("unknown", 1, 3).empty());  // the first refresh has none left
  // The nine shown pictures wait in the used list. Refresh 1 does not recycle them, which is why
  // it came back empty.
  EXPECT_EQ(catalogue_->UsedCommendPicList().size(), 9u);
  const PicList& again = catalogue_->GetRecommendedPicture("unknown", 2, 3);
  EXPECT_EQ(again.size(), 3u);
  // The used pictures became candidates again, and three of the nine were taken at once. Those
  // three are now only in the returned list, so neither of the other two lists counts them.
  EXPECT_EQ(catalogue_->UnCommendPicList().size(), 6u);
  EXPECT_TRUE(catalogue_->UsedCommendPicList().empty());
}

TEST_F(RecommendationTest, TheSameSeedGivesTheSameRecommendations) {
  auto run = [&] {
    // Seeded inside the lambda so that both runs draw the same numbers from the start.
    engine::Random::InitState(42);
    // Copies the ids at once, because each later call reuses the same list.
    std::vector<std::string> ids = Ids(&catalogue_->GetRecommendedPicture("ref", 0, 6));
    for (int refresh = 1; refresh <= 3; ++refresh) {
      const std::vector<std::string> more = Ids(&catalogue_->GetRecommendedPicture("ref", refresh, 2));
      ids.insert(ids.end(), more.begin(), more.end());
    }
    return ids;
  };
  const std::vector<std::string> first = run();
  // 6, then 2 of the 3 left, then the last one, then 2 of the recycled ones.
  EXPECT_EQ(first.size(), 11u);
  // Holds only if refresh 0 also discards the candidate and used lists that the first run left
  // behind.
  EXPECT_EQ(run(), first);
}

}  // namespace
