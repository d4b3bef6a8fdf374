/*
 * Checks when the player's progress reaches the disk and what gets recorded in it. The fixture
 * builds a small zipped catalogue package and loads it through DataManager, and the tests then
 * raise pause, quit and painting events and look at the save file and the preference store. The
 * saver has to be created before an event for its listeners to be in place, and it declines to
 * save until the data has loaded. In a full save the paint save comes first, then the player save,
 * then the checkpoint event, and last the flush of the preferences. The final tests follow
 * analytics values and painted-picture records into the same loaded save.
 */
#include "content/catalogue/DataSaver.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "ads_analytics/AnalyticsEnvironment.h"
#include "ads_analytics/UniqueEventMgr.h"
#include "framework/GameSystem.h"
#include "content/catalogue/DataManager.h"
#include "engine/core/behaviour.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/io/codec/zip.h"
#include "engine/io/files.h"
#include "engine/io/roots.h"
#include "engine/net/reachability.h"
#include "framework/hubs/GameResponse.h"
#include "framework/time/LV_ClockMgr.h"
#include "framework/GamePrefs.h"
#include "storage/PathDefine.h"
#include "storage/SerializeUtil.h"
#include "support/loopback_server.h"
#include "support/test_world.h"

namespace {

namespace files = engine::files;

std::string SavePath() { return PathDefine::GetPlayerSavePath("user"); }

// A behaviour that records the leaving time in the save from its own pause hook, as the app's parts do.
class LeaveRecorder : public engine::Behaviour {
 public:
  void OnApplicationPause(bool paused) override {
    if (!paused) return;
    // Asks without creating, so a pause before start-up does not bring a DataManager to life. The
    // isDone check keeps the hook away from data that is still loading.
    if (DataManager* data = DataManager::InstanceNotAutoCreate())
      if (data->isDone()) data->playerDataProxy()->LastLeaveTime(std::string("1750000000"));
  }
};

class DataSaverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string package = world_.DataDir() + "/package";
    EXPECT_TRUE(files::CreateDirectories(package + "/resources/Data"));
    // Four catalogue pictures. "pic" carries no room number, and the rooms of the other three, 10,
    // 20 and 31, are the input of the average and deviation test at the end.
    const std::string doc = R"({"Global": [{"c_id": 0, "c_data": "1"}], "Picture": [{"c_name": "pic", "c_class": "A"},
        {"c_name": "r10", "c_class": "B", "c_room_number": 10}, {"c_name": "r20", "c_class": "B", "c_room_number": 20},
        {"c_name": "r31", "c_class": "C", "c_room_number": 31}]})";
    auto zipped =
        engine::ZipSingle(std::span(reinterpret_cast<const uint8_t*>(doc.data()), doc.size()), "ConfigData.json", 6);
    EXPECT_TRUE(files::WriteAllBytes(package + "/resources/Data/ConfigData.json.bytes", *zipped));
    engine::Roots::SetPackage(package);
    // With no network the load has to be served from the package written above, and the clock is
    // pointed at the loopback server, so a test does not depend on outside hosts.
    engine::net::SetReachability(engine::net::NetworkReachability::NotReachable);
    LV_ClockMgr::Instance()->SetURLs({server_.Url("/time")});
    DataManager::CheckAndCreateFolder();
    DataSaver::checkPaintSave = nullptr;
  }
  // The hook is static, and a test may store a lambda there that refers to its own locals. Left
  // set, it would point at dead variables in the next test.
  void TearDown() override { DataSaver::checkPaintSave = nullptr; }

  void LoadData() {
    DataManager* registry = DataManager::Instance();
    registry->LoadData(nullptr);
    // Loading finishes over several frames, so the world is stepped with a short sleep each time
    // to let other threads work. The loop ends after 3000 rounds instead of hanging. The ASSERT
    // below leaves only this helper, not the calling test.
    for (int i = 0; i < 3000 && !registry->isDone(); ++i) {
      world_.StepFrame();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(registry->isDone());
  }

  testing_support::TestWorld world_;
  testsupport::LoopbackServer server_;
};

TEST_F(DataSaverTest, APauseDuringTheStartUpLoadWritesNothing) {
  // Called for its effect: the saver now exists and hears the pause. LoadData is deliberately not
  // called, so there is nothing valid to store yet.
  DataSaver::Instance();
  int checkpoints = 0;
  auto c = GameResponse::Data::onSaveGameDataCheckPoint.Connect([&](auto) { ++checkpoints; });
  engine::Engine::SendPause(true);
  engine::Engine::SendPause(false);
  EXPECT_FALSE(files::Exists(SavePath()));
  EXPECT_EQ(checkpoints, 0);
  EXPECT_FALSE(DataSaver::Instance()->CanSaveData());
}

TEST_F(DataSaverTest, TheFullSaveRunsItsStepsInOrderAfterEveryPauseHook) {
  LoadData();
  DataSaver* saver = DataSaver::Instance();
  // Added after the saver exists, so a save made directly in the saver's own pause hook could run
  // before this one and miss the leaving time.
  engine::SceneObject::Create("recorder")->AddComponent<LeaveRecorder>();
  std::vector<std::string> steps;
  DataSaver::checkPaintSave = [&] {
    // Each step notes whether the player save exists at that moment, which turns the order of the
    // writes into text that can be compared.
    steps.push_back(files::Exists(SavePath()) ? "paint save, player save present" : "paint save");
    // The paint save announces its write; during the full save that must not write the player save.
    RaiseEvent(GameResponse::Paint::onAfterSavePaintedData);
    EXPECT_FALSE(files::Exists(SavePath()));
  };
  auto c = GameResponse::Data::onSaveGameDataCheckPoint.Connect([&](auto) {
    steps.push_back(files::Exists(SavePath()) ? "checkpoint after the player save" : "checkpoint");
    EXPECT_TRUE(saver->isSaving());
    EXPECT_TRUE(saver->SaveData());  // a save from inside the save does nothing
    GamePrefs::SetString("checkpoint_key", "stored");
  });

  // The results are read right after this call with no frame stepped, so the full save has to be
  // complete when SendPause returns. The app may get no further frame once it is paused.
  engine::Engine::SendPause(true);
  // Exactly two entries also prove that the nested SaveData call did not start a second round.
  EXPECT_EQ(steps, (std::vector<std::string>{"paint save", "checkpoint after the player save"}));
  EXPECT_FALSE(saver->isSaving());
  auto save = files::ReadAllBytes(SavePath());
  ASSERT_TRUE(save);
  // The file is scrambled on disk. DecodeBytes restores it in place before the text is searched.
  SerializeUtil::DecodeBytes(*save);
  EXPECT_NE(std::string(save->begin(), save->end()).find(R"("lastLeaveGame":"1750000000")"), std::string::npos)
      << "the pause hook of another part ran after the save";
  // The preference store was flushed after the checkpoint's listeners wrote into it.
  auto prefs = files::ReadAllText(engine::Roots::PrivateData() + "/prefs.json");
  ASSERT_TRUE(prefs);
  EXPECT_NE(prefs->find("checkpoint_key"), std::string::npos);

  steps.clear();
  engine::Engine::SendPause(false);  // resuming saves nothing
  EXPECT_TRUE(steps.empty());
}

TEST_F(DataSaverTest, TheFullSaveStoresTheCataloguesNewMarks) {
  LoadData();
  DataSaver::Instance();
  // The mark is made in the catalogue's picture data, and the test stores nothing itself. It
  // reaches the preferences through the full save.
  DataManager::Instance()->picDataProxy()->TryAddNewFlag("pic");
  engine::Engine::SendPause(true);
  auto prefs = files::ReadAllText(engine::Roots::PrivateData() + "/prefs.json");
  ASSERT_TRUE(prefs);
  // Looks at the file on disk, to see that the mark was flushed. The next check reads the exact
  // value back through GamePrefs.
  EXPECT_NE(prefs->find("_pic_meta_state"), std::string::npos);
  EXPECT_EQ(GamePrefs::GetString("_pic_meta_state"), R"([{"picNameID":"pic","newFlagCode":1}])");
}

TEST_F(DataSaverTest, LeavingAPictureWritesThePlayerSaveOnlyWhenSomethingWasPainted) {
  LoadData();
  DataSaver::Instance();
  // Leaving an unpainted picture changes nothing worth storing, so no file may appear.
  RaiseEvent(GameResponse::Paint::onExitPaint, [](ExitPaintArgs& a) { a.isPainted = false; });
  EXPECT_FALSE(files::Exists(SavePath()));
  RaiseEvent(GameResponse::Paint::onExitPaint, [](ExitPaintArgs& a) { a.isPainted = true; });
  EXPECT_TRUE(files::Exists(SavePath()));
  // Removes the file from the step before, so that its return proves the next event wrote it.
  // Outside a full save this event does write the player save, while inside one it must not.
  EXPECT_TRUE(files::DeleteFile(SavePath()));
  RaiseEvent(GameResponse::Paint::onAfterSavePaintedData);
  EXPECT_TRUE(files::Exists(SavePath()));
}

TEST_F(DataSaverTest, TheQuitAnnouncementSavesEverything) {
  LoadData();
  GameSystem* system = GameSystem::Instance();
  DataSaver::Instance();
  int checkpoints = 0;
  auto c = GameResponse::Data::onSaveGameDataCheckPoint.Connect([&](auto) { ++checkpoints; });
  // No pause is sent here: the quit callback alone must lead to one full save, with a single
  // checkpoint.
  system->onApplicationWillQuitCallback.Raise();
  EXPECT_EQ(checkpoints, 1);
  EXPECT_TRUE(files::Exists(SavePath()));
}

TEST_F(DataSaverTest, TheAnalyticsReadTheLoadedSave) {
  auto& save = UniqueEventMgr::Save::Get();
  // The hook may still be unset before the load. Either way the count has to read as 0.
  EXPECT_EQ(AnalyticsEnvironment::Get().adTokens ? AnalyticsEnvironment::Get().adTokens() : 0, 0);
  LoadData();
  LV_PlayerConfigAgent* agent = DataManager::Instance()->playerDataProxy();
  agent->AdToken(7);
  EXPECT_EQ(AnalyticsEnvironment::Get().adTokens(), 7);
  // Adding to a known attribute logs at error level, so the message is announced before the call.
  world_.ExpectLog(engine::LogType::Error, "增加属性:fillBlockNum");
  save.addAttribute("fillBlockNum");
  save.addAttribute("noSuchAttribute");
  EXPECT_EQ(save.getAttribute("fillBlockNum"), 1);
  // The same 1 is seen through the analytics and through the player's agent, so both work on one
  // save and not on copies.
  EXPECT_EQ(agent->GetAttribute(PlayerAttribute::fillBlockNum), 1);
  EXPECT_FALSE(save.checkUniqueEvent("first_open"));
  save.setUniqueEvent("first_open");
  EXPECT_TRUE(save.checkUniqueEvent("first_open"));
  EXPECT_TRUE(save.isPlayerEventInfoNewUser());
}

TEST_F(DataSaverTest, PaintedPicturesAreRecordedFromTheCatalogueAndMeasured) {
  LoadData();
  LV_PlayerConfigAgent* agent = DataManager::Instance()->playerDataProxy();
  // The event carries only an id. "unknown" is not in the catalogue and must leave no record.
  for (const char* id : {"r10", "r20", "r31", "unknown"}) {
    RaiseEvent(GameResponse::Paint::onSavePaintedData, [&](SavePaintedDataArgs& a) { a.picNameID = id; });
  }
  ASSERT_NE(agent->GetMyPic("r20"), nullptr);
  // The class was not in the event, so it must have been looked up in the catalogue.
  EXPECT_EQ(SaveTextOf(agent->GetMyPic("r20")->picClassName), "B");
  EXPECT_EQ(agent->GetMyPic("unknown"), nullptr);
  EXPECT_EQ(agent->GetOwnPicRecord()->myOwnPics.size(), 3u);
  int average = -1, standard = -1;
  agent->CalPicRoomNumber_Average_StandardDeviation(10, average, standard);
  EXPECT_EQ(average, 20);  // 61 / 3
  // The deviations from 20 are -10, 0 and 11, whose squares sum to 221. Integer division gives 73,
  // and its root, about 8.54, is cut to 8.
  EXPECT_EQ(standard, 8);  // variance 221 / 3 = 73
  int untouched = -1;
  // A count of 0 leaves both outputs as they were, so a caller has to set them beforehand.
  agent->CalPicRoomNumber_Average_StandardDeviation(0, untouched, untouched);
  EXPECT_EQ(untouched, -1);
}

}  // namespace
