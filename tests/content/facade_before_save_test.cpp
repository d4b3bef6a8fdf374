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

struct Case {
  const char* name;
  std::function<bool()> neutral;
};

// Every query of both facades, each with a change of the same record first where the facade has one: a change
// before the save exists is dropped, so the query still answers its neutral value.
const Case kCases[] = {
    {"GetMyPic", [] { return DataHelper::GetMyPic("p") == nullptr; }},
    {"IsPictureHasPainted", [] { return !DataHelper::IsPictureHasPainted("p"); }},
    {"IsPictureHasFinished", [] { return !DataHelper::IsPictureHasFinished("p"); }},
    {"IsPictureHasRemoveWatermark", [] { return !DataHelper::IsPictureHasRemoveWatermark("p"); }},
    {"GetCoin", [] { return DataHelper::GetCoin() == 0; }},
    {"GetAdToken", [] { return DataHelper::GetAdToken() == 0; }},
    {"GetBucketCount", [] { return DataHelper::GetBucketCount() == 0; }},
    {"GetAwardHintCount",
     [] {
       DataHelper::SetAwardHintCount(5, true);
       return DataHelper::GetAwardHintCount() == 0;
     }},
    {"GetGDPRStatus",
     [] {
       DataHelper::SetGDPRStatus(true);
       return !DataHelper::GetGDPRStatus();
     }},
    {"GetIsEditChatStatus",
     [] {
       DataHelper::SetEditChatStatus(true);
       return !DataHelper::GetIsEditChatStatus();
     }},
    {"IsPicMyLike", [] { return !DataHelper::IsPicMyLike("p"); }},
    {"IsTalkTexMyLike", [] { return !DataHelper::IsTalkTexMyLike(3); }},
    {"IsContainSharePicTalkText", [] { return !DataHelper::IsContainSharePicTalkText("p"); }},
    {"GetPictureEnterCount",
     [] {
       DataHelper::RecordPictureEnterCount("p");
       return DataHelper::GetPictureEnterCount("p") == 0;
     }},
    {"GetDisFirstOpenDays", [] { return DataHelper::GetDisFirstOpenDays() == 0 && DataHelper::CheckTutorialSort(); }},
    {"GetAllMyPic", [] { return !DataHelper::GetAllMyPic(true) && !DataHelper::GetAllMyPic(false); }},
    {"GetAllMyFinishedPic", [] { return !DataHelper::GetAllMyFinishedPic(); }},
    {"GetAllMyUnFinishedPic", [] { return !DataHelper::GetAllMyUnFinishedPic(); }},
    {"GetSaveData", [] { return DataHelper::GetSaveData() == nullptr; }},
    {"GetAttribute",
     [] {
       DataHelper::AddAttribute(PlayerAttribute::finishedPicNum);
       DataHelper::UpdateAttribute(PlayerAttribute::finishedPicNum, 4);
       DataHelper::AddWatchVideoCount();
       return DataHelper::GetAttribute(PlayerAttribute::finishedPicNum) == 0;
     }},
    {"CheckUniqueEvent",
     [] {
       std::string value = "kept";
       DataHelper::SetUniqueEvent("e", "v");
       return !DataHelper::CheckUniqueEvent("e", value) && !DataHelper::GetUniqueEventValue("e", value) &&
              value == "kept";
     }},
    {"IsBonusEventIdHasCollected", [] { return !DataHelper::IsBonusEventIdHasCollected("b"); }},
    {"GetAllBonusCollectedEventPicIDs", [] { return !DataHelper::GetAllBonusCollectedEventPicIDs(); }},
    {"IsEventIdHasCollected", [] { return !DataHelper::IsEventIdHasCollected("e"); }},
    {"GetAllCollectedEventIds", [] { return !DataHelper::GetAllCollectedEventIds(); }},
    {"GetAllCollectedEventPicIDs", [] { return !DataHelper::GetAllCollectedEventPicIDs(); }},
    {"player_GetAllChristmasCollections", [] { return DataHelper::player_GetAllChristmasCollections() == nullptr; }},
    {"player_IsChristmasCollectionsHasGet", [] { return !DataHelper::player_IsChristmasCollectionsHasGet("c"); }},
    {"player_GetChristmasCollections", [] { return DataHelper::player_GetChristmasCollections("x") == nullptr; }},
    {"player_IsChristmasEventHasGet", [] { return !DataHelper::player_IsChristmasEventHasGet("x"); }},
    {"player_IsStoryCollectionsHasGet", [] { return !DataHelper::player_IsStoryCollectionsHasGet("c"); }},
    {"player_GetAllStoryCollections", [] { return !DataHelper::player_GetAllStoryCollections(); }},
    {"GetAllMyLikePic", [] { return DataHelper::GetAllMyLikePic() == nullptr; }},
    {"IsPicHasWatchedUnlockVideo",
     [] {
       DataHelper::AddWatchUnlockVideoPic("p");
       return !DataHelper::IsPicHasWatchedUnlockVideo("p");
     }},
    {"IsInGallery", [] { return !DataHelper::IsInGallery("p"); }},
    {"IsEventDefaultUseFacebook", [] { return DataHelper::IsEventDefaultUseFacebook(); }},
    {"DeletePicSaveData",
     [] {
       DataHelper::DeletePicSaveData("p", false);
       return !DataHelper::GetMyPic("p");
     }},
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
  for (const Case& c : kCases) EXPECT_TRUE(c.neutral()) << c.name;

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
