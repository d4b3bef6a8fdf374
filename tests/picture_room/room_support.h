#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "content/agents/LV_PlayerConfigAgent.h"
#include "content/agents/LoadedPlayerSave.h"
#include "content/catalogue/DataHelper.h"
#include "content/catalogue/PictureData.h"
#include "engine/io/files.h"
#include "picture_room/RoomManager.h"
#include "picture_room/scene/RoomPicController.h"
#include "storage/LV_PlayerSaveConfig.h"
#include "support/app_run.h"
#include "support/ui_test_driver.h"
#include "ui/UIManager.h"

namespace room_testing {

// The app from its real start-up road, with the packaged room, over a player save the test fills.
class RoomTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::is_directory("./assets/resources")) GTEST_SKIP() << "the app package is not built here";
    ASSERT_TRUE(StartApp());
  }

  // (Re)starts the app: a table of cases starts once per case, each in a folder of its own (`suffix`). A start may
  // change the simulated ad network's settings (JSON, empty: its defaults).
  ::testing::AssertionResult StartApp(const std::string& suffix = "", const std::string& adSettingsJson = "") {
    driver.reset();
    run.reset();
    run = std::make_unique<testing_support::AppRun>(
        std::string("Room_") + ::testing::UnitTest::GetInstance()->current_test_info()->name() + suffix);
    AppRootOptions options = run->Options();
    if (!adSettingsJson.empty()) {
      std::filesystem::create_directories(run->base());
      options.adSettings = (run->base() / "ad_network.json").string();
      if (!engine::files::WriteAllText(options.adSettings, adSettingsJson))
        return ::testing::AssertionFailure() << "cannot write the ad settings";
    }
    if (!run->Start(options)) return ::testing::AssertionFailure() << "the app did not start";
    if (!run->PumpUntilDataLoaded()) return ::testing::AssertionFailure() << "the start-up load did not end";
    driver = std::make_unique<testing_support::UiTestDriver>(*run);
    mgr = UIManager::Instance();
    room = RoomManager::InstanceNotAutoCreate();
    if (!room) return ::testing::AssertionFailure() << "no room manager";
    return ::testing::AssertionSuccess();
  }

  // Ordinary catalogue pictures (no long halves).
  static std::vector<std::string> OrdinaryIds(size_t count) {
    std::vector<std::string> ids;
    if (const auto* all = DataHelper::GetPicDatas("All"))
      for (const auto& p : *all)
        if (!p->isLongItemTag && ids.size() < count) ids.push_back(p->nameID);
    return ids;
  }

  static void Finish(const std::vector<std::string>& ids) {
    LV_PlayerConfigAgent* player = LoadedPlayerSave();
    ASSERT_NE(player, nullptr);
    for (const std::string& id : ids) {
      auto info = std::make_shared<MyPictureInfo>();
      info->picNameID = id;
      info->picClassName = std::string("All");
      info->paintProgress = 1;
      info->isFinished = true;
      player->GetSaveData()->AddPic(info);
    }
  }

  static LV_PlayerConfigAgent* Player() { return LoadedPlayerSave(); }

  // Enters from code as the buttons do, and waits until the room window shows.
  ::testing::AssertionResult Enter(const std::string& pic = {}) {
    room->LoadSceneMessage(pic);
    if (!run->PumpUntil([&] { return room->phase() == RoomManager::Phase::Inside; }, 900))
      return ::testing::AssertionFailure() << "the room was not entered";
    return driver->WaitShown("Panel_GalleryRoom");
  }

  ::testing::AssertionResult Leave() {
    room->OnClickBackHome();
    if (!run->PumpUntil([&] { return room->phase() == RoomManager::Phase::Outside; }, 900))
      return ::testing::AssertionFailure() << "the room was not left";
    return ::testing::AssertionSuccess();
  }

  // Screenshots outlive the run's folder, so that a person can look at them.
  static std::string ShotPath(const std::string& name) {
    const auto dir = std::filesystem::temp_directory_path() / "brimvale-room-shots";
    std::filesystem::create_directories(dir);
    return (dir / name).string();
  }

  RoomPicController* Controller() const { return room->current_roomController.Get(); }

  std::unique_ptr<testing_support::AppRun> run;
  std::unique_ptr<testing_support::UiTestDriver> driver;
  UIManager* mgr = nullptr;
  RoomManager* room = nullptr;
};

}  // namespace room_testing
