/*
 * Asks the static DataHelper functions about pictures, daily data, the toolbar and the player's
 * records, first with no DataManager and then over a small built-in document. Each loading test
 * writes its catalogue as JSON, hands it to content_startup::LoadBuiltIn() and only then queries
 * the facade. Where a test needs a certain player state, it changes the save through
 * DataManager::Instance() after the load and asks again.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "content/catalogue/DataHelper.h"
#include "content/catalogue/DataManager.h"
#include "content/configuration/DeviceLanguage.h"
#include "content/catalogue/PictureData.h"
#include "content_startup.h"
#include "content/agents/LV_PlayerConfigAgent.h"
#include "support/test_world.h"

namespace {

using Tool = paint_toolbar::PaintToolbarEnum;
// The order counts, since the vectors are compared element by element.
const std::vector<Tool> kDefaultToolbar = {Tool::setting,    Tool::texture,  Tool::music, Tool::tips,
                                           Tool::bucket_get, Tool::tips_get, Tool::zoom};

class DataHelperCatalogueTest : public ::testing::Test {
 protected:
  // Both arguments are JSON objects separated by commas, without the brackets. Entry 0 is always
  // put in first, and the comma is added only when globals has text, as a trailing comma would
  // spoil the JSON. Start("", X) gives {"Global": [{"c_id": 0, "c_data": "1"}], "Picture": [X]}.
  void Start(const std::string& globals, const std::string& pictures) {
    std::string global = R"({"c_id": 0, "c_data": "1"})";
    if (!globals.empty()) global += ", " + globals;
    content_startup::LoadBuiltIn(world_, R"({"Global": [)" + global + R"(], "Picture": [)" + pictures + "]}");
  }
  testing_support::TestWorld world_;
};

TEST_F(DataHelperCatalogueTest, NeutralAnswersWithoutTheRegistry) {
  // The whole table depends on this: once a registry exists, the answers would come from it and
  // not from the neutral defaults.
  ASSERT_EQ(DataManager::InstanceNotAutoCreate(), nullptr);
  const engine::DateTime noon = engine::DateTime::Of(2025, 6, 15, 12);
  // A row returns true when the answer is the neutral one; the name is printed for a row that
  // fails.
  struct Case {
    const char* name;
    std::function<bool()> neutral;
  } cases[] = {
      {"GetPaintToolbarArray", [] { return DataHelper::GetPaintToolbarArray() == kDefaultToolbar; }},
      {"GetAllPicClass", [] { return DataHelper::GetAllPicClass() == nullptr; }},
      {"GetPicDatas", [] { return DataHelper::GetPicDatas("All") == nullptr; }},
      {"GetPicData", [] { return DataHelper::GetPicData("p") == nullptr; }},
      {"GetGenericPicData", [] { return DataHelper::GetGenericPicData("p") == nullptr; }},
      {"GetDailyChoicePicDatas", [] { return DataHelper::GetDailyChoicePicDatas() == nullptr; }},
      {"GetTop100PicDatas", [] { return DataHelper::GetTop100PicDatas() == nullptr; }},
      {"GetTopWeekPicDatas", [] { return DataHelper::GetTopWeekPicDatas() == nullptr; }},
      {"GetLongPicData", [] { return DataHelper::GetLongPicData(3) == nullptr; }},
      {"GetOtherHalfLongPicData", [] { return DataHelper::GetOtherHalfLongPicData(3) == nullptr; }},
      {"GetLongPicDataResult",
       [] {
         // Starts as true so that the row passes only if the call itself writes false.
         bool first = true;
         return !DataHelper::GetLongPicDataResult("p", first) && !first;
       }},
      {"IsLongPicData", [] { return !DataHelper::IsLongPicData("p"); }},
      {"TryGetLongPicData",
       [] {
         // A non-null marker, the variable's own address, which is never dereferenced here. The
         // row passes only if the call overwrites it with null.
         PictureData* half = reinterpret_cast<PictureData*>(&half);
         return !DataHelper::TryGetLongPicData("p", half) && half == nullptr;
       }},
      {"IsAnimatePic", [] { return !DataHelper::IsAnimatePic("p"); }},
      {"IsPictureHasNewFlag", [] { return !DataHelper::IsPictureHasNewFlag("p"); }},
      {"GetRecommendedPicture", [] { return DataHelper::GetRecommendedPicture("p", 0, 3) == nullptr; }},
      {"CheckPicIsStoryPic", [] { return !DataHelper::CheckPicIsStoryPic("p"); }},
      {"IsWallpaperPic", [] { return !DataHelper::IsWallpaperPic("p"); }},
      {"GetDailyData(date)", [noon] { return DataHelper::GetDailyData(noon) == nullptr; }},
      {"GetDailyData(id)", [] { return DataHelper::GetDailyData(std::string("p")) == nullptr; }},
      {"AddDailyData", [noon] { return !DataHelper::AddDailyData(noon); }},
      {"GetDailyRange", [] { return !DataHelper::GetDailyRange(); }},
      {"GetTodayDailyRange", [] { return !DataHelper::GetTodayDailyRange(); }},
      {"IsDailyPictureHasFinished", [noon] { return !DataHelper::IsDailyPictureHasFinished(noon); }},
      {"IsDailyPictureHasPaintedOrFinished", [] { return !DataHelper::IsDailyPictureHasPaintedOrFinished("p"); }},
      {"GetLastConfigureInfoTime",
       [noon] {
         // Starts as true for the same reason as the flags above. The expected time is the start
         // of the given day: noon on 15 June gives 15 June at midnight.
         bool over = true;
         return DataHelper::GetLastConfigureInfoTime(noon, over) == engine::DateTime::Of(2025, 6, 15) && !over;
       }},
      {"CheckNeedShowWatchVideoLimitTip", [] { return !DataHelper::CheckNeedShowWatchVideoLimitTip(); }},
  };
  for (const Case& c : cases) EXPECT_TRUE(c.neutral()) << c.name;
  EXPECT_EQ(DataManager::InstanceNotAutoCreate(), nullptr);  // no query created the registry
}

// Entry 3002 is a list of words separated by commas. In "zoom,,tips" the empty word is dropped and
// two tools remain. In "Zoom, tips,none" the capital, the leading space and the unknown word each
// fail to match, so the list is empty. An empty value also gives an empty list, not the default
// toolbar.
TEST_F(DataHelperCatalogueTest, TheToolbarFollowsGlobalValue3002) {
  struct Case {
    const char* value;
    std::vector<Tool> tools;
  } cases[] = {
      {"zoom,,tips", {Tool::zoom, Tool::tips}},
      {"music,setting,bucket_get,tips_get,texture",
       {Tool::music, Tool::setting, Tool::bucket_get, Tool::tips_get, Tool::texture}},
      {"Zoom, tips,none", {}},  // words are exact: case and spaces count
      {"", {}},
      {"tips,zoom,tips,setting,zoom", {Tool::tips, Tool::zoom, Tool::setting}},  // a repeat keeps its first place
  };
  for (const Case& c : cases) {
    // Every case gets its own world and document, so no toolbar value carries over to the next
    // one.
    testing_support::TestWorld world;
    // The value is pasted into the JSON as it stands, so a new case must not contain quotes or
    // backslashes.
    content_startup::LoadBuiltIn(
        world,
        std::string(R"({"Global": [{"c_id": 0, "c_data": "1"}, {"c_id": 3002, "c_data": ")") + c.value + R"("}]})");
    EXPECT_EQ(DataHelper::GetPaintToolbarArray(), c.tools) << c.value;
  }
}

// Global entry 10001 names the class Holiday. The picture gif has it among its extra classes,
// still has it as its main class, and bonus has it in neither place, which covers both ways to be
// special and the negative case.
TEST_F(DataHelperCatalogueTest, PictureQueriesReadTheCatalogue) {
  Start(R"({"c_id": 10001, "c_data": "Holiday"})",
        R"({"c_name": "gif", "c_class": "A", "c_viceclass": "GIF,Holiday", "c_wallpaper": 1},
           {"c_name": "still", "c_class": "Holiday"}, {"c_name": "bonus", "c_class": "Bonus", "c_wallpaper": 1})");
  EXPECT_TRUE(DataHelper::IsAnimatePic("gif"));
  EXPECT_FALSE(DataHelper::IsAnimatePic("still"));
  EXPECT_TRUE(DataHelper::GetPicData("gif")->IsSpecialPic());    // by an extra class
  EXPECT_TRUE(DataHelper::GetPicData("still")->IsSpecialPic());  // by the main class
  EXPECT_FALSE(DataHelper::GetPicData("bonus")->IsSpecialPic());
  EXPECT_TRUE(DataHelper::IsWallpaperPic("gif"));
  EXPECT_TRUE(DataHelper::IsWallpaperPic("bonus"));  // the facade's lookups include the bonus pictures
  EXPECT_FALSE(DataHelper::IsWallpaperPic("nope"));
  EXPECT_FALSE(DataHelper::CheckPicIsStoryPic("gif"));
  // Compares pointers, so both lookups must return the same object and not just equal data.
  EXPECT_EQ(DataHelper::GetGenericPicData("still"), DataHelper::GetPicData("still"));
  // Three pictures are loaded but "All" lists two, although bonus can be found by its name above.
  EXPECT_EQ(DataHelper::GetPicDatas("All")->size(), 2u);
  EXPECT_NE(DataHelper::GetRecommendedPicture("gif", 0, 1), nullptr);
}

TEST_F(DataHelperCatalogueTest, EventsDefaultToTheSocialLoginExceptForNewSimplifiedChinesePlayers) {
  // Set before Start(), so the document is already loaded under this language.
  DeviceLanguage::Set("zh");
  // The language override is global and would reach later tests. A destructor resets it even when
  // the ASSERT below leaves the test early.
  struct Restore {
    ~Restore() { DeviceLanguage::Set(std::nullopt); }
  } restore;
  Start("", R"({"c_name": "p", "c_class": "A"})");
  ASSERT_EQ(DataHelper::GetCurrentLanguage(), LanguageType::chinese_simple);
  EXPECT_FALSE(DataHelper::IsEventDefaultUseFacebook());
  // The language stays the same and only the save gains a collected event, so the changed answer
  // comes from that event alone. It is written straight into the live save, with no reload.
  DataManager::Instance()->playerDataProxy()->GetSaveData()->collectedEvents.push_back(MyEventInfo{"ev", {}, "1"});
  EXPECT_TRUE(DataHelper::IsEventDefaultUseFacebook());
}

TEST_F(DataHelperCatalogueTest, DeletingASaveDropsThePlayersRecord) {
  Start("", R"({"c_name": "p", "c_class": "A"})");
  LV_PlayerConfigAgent* player = DataManager::Instance()->playerDataProxy();
  // Puts the record into the save directly, without painting anything.
  player->GetSaveData()->AddPic(
      std::make_shared<MyPictureInfo>(MyPictureInfo{"p", "A", 0.5f, false, 0, false, "1", 0}));
  // Proves that the record was visible before the deletion; otherwise the later false would show
  // nothing.
  ASSERT_TRUE(DataHelper::IsPictureHasPainted("p"));
  DataHelper::DeletePicSaveData("p", true);
  EXPECT_FALSE(DataHelper::IsPictureHasPainted("p"));
  // The list is still returned, with no entries, rather than null.
  EXPECT_EQ(DataHelper::GetAllMyPic(false)->size(), 0u);
}

}  // namespace
