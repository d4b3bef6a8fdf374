// The data facades between the data registry's creation and the end of its start-up load: the player agent exists
// but holds no save yet, and every query must answer its neutral value instead of reaching into nothing.

#include "ads_analytics/StatisticsHelper.h"
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "content/configuration/CrossPromotionRemote.h"
#include "storage/Remote_FaceBookActivityInfo.h"
#include "content/catalogue/DataHelper.h"
#include "content/catalogue/DataManager.h"
#include "content/catalogue/DynamicDataHelper.h"
#include "content/catalogue/PictureData.h"
#include "content_startup.h"
#include "player_save_neutral_cases.h"
#include "engine/io/roots.h"
#include "engine/net/reachability.h"
#include "content/agents/LV_PlayerConfigAgent.h"
#include "storage/LV_PlayerSaveConfig.h"
#include "support/test_world.h"

namespace {

template <class List>
bool NoneOrEmpty(const List* list) {
  return !list || list->empty();
}
template <class List>
bool NoneOrEmpty(const std::optional<List>& list) {
  return !list || list->empty();
}

using content_cases::NeutralCase;

// The queries beyond the player save's own, each with a change of the same record first where the facade has one:
// a change before the save exists is dropped, so the query still answers its neutral value.
const NeutralCase kCases[] = {
    {"ProcessPromotionRemoteConfig",
     [] {
       CrossPromotionRemote config;
       config.android_open = true;
       config.android_languages = "english";
       DataHelper::ProcessPromotionRemoteConfig(config);
       DataHelper::ProcessPromotionRemoteConfig(Remote_FaceBookActivityInfo{});
       return true;
     }},
    {"IsDailyPictureHasPaintedOrFinished", [] { return !DataHelper::IsDailyPictureHasPaintedOrFinished("p"); }},
    {"IsDailyPictureHasFinished",
     [] { return !DataHelper::IsDailyPictureHasFinished(engine::DateTime::Of(2025, 6, 15)); }},
    // The catalogue, language and global values are not loaded yet either.
    {"GetPicData", [] { return DataHelper::GetPicData("p") == nullptr && !DataHelper::GetGenericPicData("p"); }},
    {"GetAllPicClass", [] { return NoneOrEmpty(DataHelper::GetAllPicClass()); }},
    {"GetPicDatas", [] { return NoneOrEmpty(DataHelper::GetPicDatas("All")); }},
    {"GetRecommendedPicture", [] { return NoneOrEmpty(DataHelper::GetRecommendedPicture("p", 0, 3)); }},
    {"IsLongPicData", [] { return !DataHelper::IsLongPicData("p") && !DataHelper::GetLongPicData(3); }},
    {"GetLocalizationText",
     [] {
       const std::string text = DataHelper::GetLocalizationText("hello");  // an unknown key answers itself
       return text.empty() || text == "hello";
     }},
    {"GetGlobalConfigStr", [] { return !DataHelper::GetGlobalConfigStr(6); }},
    {"GetPaintToolbarArray", [] { return DataHelper::GetPaintToolbarArray().size() == 7; }},
    {"GetTodayBannerConfigs", [] { return NoneOrEmpty(DataHelper::GetTodayBannerConfigs()); }},
    {"GetAllStory", [] { return NoneOrEmpty(DataHelper::GetAllStory()) && !DataHelper::GetStoryPic("p"); }},
    // The runtime facade's player-save side.
    {"DynamicDataHelper share texts",
     [] {
       DynamicDataHelper::AddSharePicTalkTex("p", "hello");
       DynamicDataHelper::AddLike("p", StatisticsHelper::LikeType::list);
       DynamicDataHelper::AddTalkTexLike(3);
       return !DynamicDataHelper::IsContainSharePicTalkText("p") && !DynamicDataHelper::GetSharePicTalkTex("p") &&
              DynamicDataHelper::GetAllSharePicTalkTexs() == nullptr && !DynamicDataHelper::GetTopTalkTextInfo();
     }},
};

class FacadeBeforeSaveTest : public ::testing::Test {
 protected:
  // The registry as start-up makes it, before its load: an empty package and no network.
  DataManager* CreateRegistry() {
    world_.ExpectLog(engine::LogType::Error, "configuration");
    engine::Roots::SetPackage(world_.DataDir() + "/empty-package");
    engine::net::SetReachability(engine::net::NetworkReachability::NotReachable);
    return DataManager::Instance();
  }
  testing_support::TestWorld world_;
};

TEST_F(FacadeBeforeSaveTest, EveryQueryAnswersItsNeutralValueUntilTheSaveIsLoaded) {
  DataManager* registry = CreateRegistry();
  ASSERT_NE(registry->playerDataProxy(), nullptr);
  ASSERT_EQ(registry->playerDataProxy()->GetSaveData(), nullptr);
  for (const NeutralCase& c : content_cases::PlayerSaveNeutralCases()) EXPECT_TRUE(c.neutral()) << c.name;
  for (const NeutralCase& c : kCases) EXPECT_TRUE(c.neutral()) << c.name;

  // Loaded, the same save answers and changes again; none of the dropped changes reached it.
  registry->LoadData(nullptr);
  ASSERT_TRUE(PUMP_UNTIL(world_, registry->isDone(), 3000));
  ASSERT_NE(DataHelper::GetSaveData(), nullptr);
  EXPECT_EQ(DataHelper::GetPictureEnterCount("p"), 0);
  EXPECT_FALSE(DataHelper::GetIsEditChatStatus());
  DataHelper::RecordPictureEnterCount("p");
  EXPECT_EQ(DataHelper::GetPictureEnterCount("p"), 1);
  DataHelper::SetEditChatStatus(true);
  EXPECT_TRUE(DataHelper::GetIsEditChatStatus());
}

TEST_F(FacadeBeforeSaveTest, ADroppedChangeSaysSo) {
  CreateRegistry();
  DataHelper::SetAwardHintCount(3, true);
  EXPECT_EQ(DataHelper::GetAwardHintCount(), 0);
  EXPECT_TRUE(world_.HasLog(engine::LogType::Warning,
                            "DataHelper: SetAwardHintCount before the player save is loaded; nothing changed"));
}

}  // namespace
