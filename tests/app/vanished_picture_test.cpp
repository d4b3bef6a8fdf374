// A remade picture ships under a new id and its old id leaves the catalogue; a player's record of the old id is
// then set aside at start-up (kept in the save, shown nowhere), never taken for the new picture.
#include <gtest/gtest.h>

#include <filesystem>

#include <memory>
#include <string>
#include <vector>

#include "content/agents/LV_PlayerConfigAgent.h"
#include "content/catalogue/DataHelper.h"
#include "content/catalogue/DataManager.h"
#include "storage/LV_PlayerSaveConfig.h"
#include "support/app_run.h"

namespace {

using testing_support::AppRun;

constexpr const char* kKept = "animal_pig_3";
constexpr const char* kVanished = "animal_pig_2";  // the pig before its backdrop was remade

std::vector<std::string> ListedIds() {
  std::vector<std::string> ids;
  if (const auto pics = DataHelper::GetAllMyPic(false))
    for (const auto& p : *pics) ids.push_back(SaveTextOf(p->picNameID));
  return ids;
}

TEST(VanishedPicture, ARecordOfAnIdTheCatalogueLostIsSetAsideAtStartUpAndKeptInTheSave) {
  if (!std::filesystem::is_directory("./assets/resources")) GTEST_SKIP() << "the app package is not built here";
  AppRun run("vanished-picture");
  ASSERT_TRUE(run.Start());
  ASSERT_TRUE(run.PumpUntilDataLoaded());
  ASSERT_FALSE(DataHelper::GetGenericPicData(kVanished)) << "the old id must have left the catalogue";
  ASSERT_TRUE(DataHelper::GetGenericPicData(kKept));
  LV_PlayerConfigAgent* player = DataManager::Instance()->playerDataProxy();
  for (const char* id : {kVanished, kKept})
    player->GetSaveData()->AddPic(
        std::make_shared<MyPictureInfo>(MyPictureInfo{id, "Animals", 0.5f, true, 0, false, "1700000000", 0}));
  ASSERT_TRUE(player->WriteToFile(false));
  run.Stop();

  run.ClearLines();
  AppRootOptions verbose = run.Options();
  verbose.verbose = true;  // the set-aside line is a warning, which the log drops once the game system is up
  ASSERT_TRUE(run.Start(verbose));
  ASSERT_TRUE(run.PumpUntilDataLoaded());
  player = DataManager::Instance()->playerDataProxy();
  EXPECT_EQ(run.CountLines("the saved picture 'animal_pig_2' is no longer in the catalogue"), 1);
  EXPECT_EQ(run.CountLines("the saved picture 'animal_pig_3'"), 0);
  EXPECT_EQ(ListedIds(), std::vector<std::string>{kKept});
  ASSERT_TRUE(DataHelper::GetAllMyFinishedPic());
  EXPECT_EQ(DataHelper::GetAllMyFinishedPic()->size(), 1u);
  EXPECT_TRUE(player->IsSetAside(kVanished));
  EXPECT_FALSE(player->IsSetAside(kKept));
  // Set aside, not dropped: the record is written back with the save.
  ASSERT_TRUE(player->WriteToFile(false));
  run.Stop();
  ASSERT_TRUE(run.Start());
  ASSERT_TRUE(run.PumpUntilDataLoaded());
  EXPECT_NE(DataManager::Instance()->playerDataProxy()->GetSaveData()->GetPic(kVanished), nullptr);
  EXPECT_EQ(ListedIds(), std::vector<std::string>{kKept});
}

}  // namespace
