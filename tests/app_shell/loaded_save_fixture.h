#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <span>
#include <string>
#include <thread>

#include "content/agents/LV_PlayerConfigAgent.h"
#include "content/catalogue/DataManager.h"
#include "engine/io/codec/zip.h"
#include "engine/io/files.h"
#include "engine/io/preferences.h"
#include "engine/io/roots.h"
#include "engine/net/reachability.h"
#include "framework/time/LV_ClockMgr.h"
#include "storage/LV_PlayerSaveConfig.h"
#include "storage/PathDefine.h"
#include "storage/SerializeUtil.h"
#include "support/loopback_server.h"
#include "support/test_world.h"

// A test world with a small package (one catalogue of three pictures and the reminder texts) whose start-up data load
// has finished, so the player save exists: the ground of the managers that count likes and painting seconds into it.
class LoadedSaveTest : public ::testing::Test {
 protected:
  static constexpr const char* kPicture = "pic";

  void SetUp() override {
    engine::Preferences::DeleteAll();
    const std::string package = world_.DataDir() + "/package";
    ASSERT_TRUE(engine::files::CreateDirectories(package + "/resources/Data"));
    const std::string doc = R"({"Global": [{"c_id": 0, "c_data": "1"}], "Picture": [{"c_name": "pic", "c_class": "A"},
        {"c_name": "r10", "c_class": "B", "c_room_number": 10}, {"c_name": "r20", "c_class": "B"}],
        "PushInfo": [{"c_id": 1, "c_type": "morning", "c_content": "Good morning"},
                     {"c_id": 2, "c_type": "afternoon", "c_content": "Good afternoon"},
                     {"c_id": 3, "c_type": "evening", "c_content": "Good evening"}]})";
    auto zipped =
        engine::ZipSingle(std::span(reinterpret_cast<const uint8_t*>(doc.data()), doc.size()), "ConfigData.json", 6);
    ASSERT_TRUE(zipped);
    ASSERT_TRUE(engine::files::WriteAllBytes(package + "/resources/Data/ConfigData.json.bytes", *zipped));
    engine::Roots::SetPackage(package);
    engine::net::SetReachability(engine::net::NetworkReachability::NotReachable);
    LV_ClockMgr::Instance()->SetURLs({server_.Url("/time")});
    DataManager::CheckAndCreateFolder();
    DataManager* registry = DataManager::Instance();
    registry->LoadData(nullptr);
    for (int i = 0; i < 3000 && !registry->isDone(); ++i) {
      world_.StepFrame();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(registry->isDone());
  }
  void TearDown() override { engine::Preferences::DeleteAll(); }

  static LV_PlayerConfigAgent& Player() { return *DataManager::Instance()->playerDataProxy(); }

  // A record of the player's own picture (what painting it starts).
  static MyPictureInfo& AddPictureRecord(const std::string& pic) {
    auto info = std::make_shared<MyPictureInfo>();
    info->picNameID = pic;
    info->picClassName = std::string("A");
    Player().GetSaveData()->AddPic(info);
    return *info;
  }

  // The player save as written on disk, decoded ("" when there is none).
  static std::string SavedPlayerSave() {
    auto save = engine::files::ReadAllBytes(PathDefine::GetPlayerSavePath("user"));
    if (!save) return {};
    SerializeUtil::DecodeBytes(*save);
    return std::string(save->begin(), save->end());
  }

  testing_support::TestWorld world_;
  testsupport::LoopbackServer server_;
};
