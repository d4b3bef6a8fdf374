// What the started app does through its connected seams, each through the real start-up (AppRoot as the executable
// starts it); a seam is replaced only to inject a fault.
#include <gtest/gtest.h>

#include <filesystem>

#include <cmath>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "ads_analytics/AnalyticsEnvironment.h"
#include "ads_analytics/EventMgr.h"
#include "ads_analytics/ExtraConfigManager.h"
#include "ads_analytics/GameAdEnableChecker.h"
#include "ads_analytics/LV_AdMgr.h"
#include "content/agents/LV_StatisticsAgent.h"
#include "content/configuration/LV_StatisticsTSConfig.h"
#include "ads_analytics/UniqueEventMgr.h"
#include "app/AppLeastForms.h"
#include "app_shell/MainListener_DZ.h"
#include "app_shell/JudgementClass.h"
#include "content/agents/LV_HFConfigAgent.h"
#include "content/agents/LV_PlayerConfigAgent.h"
#include "content/catalogue/DataHelper.h"
#include "content/catalogue/DataManager.h"
#include "content/configuration/ServerConfigHelper.h"
#include "engine/core/engine.h"
#include "framework/GamePrefs.h"
#include "framework/GlobalData.h"
#include "framework/hubs/HubEvent.h"
#include "framework/hubs/UIAction.h"
#include "paint/session/LV_DrawDragMgr.h"
#include "paint/session/LV_DrawMgr.h"
#include "paint/view/LV_DrawViewBuilder.h"
#include "storage/LV_PlayerSaveConfig.h"
#include "support/app_run.h"
#include "picture_room/RoomManager.h"
#include "ui/shared/RoomJoystick.h"

namespace {

namespace fs = std::filesystem;
using testing_support::AppRun;

constexpr const char* kPicture = "animal_pig_3";

// The parent folders are made first, because a stream cannot create them and would write nothing.
// The temporary stream closes at the end of its statement, so the text is on disk before the app
// is started.
void WriteFile(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path) << text;
}

// gtest builds a new fixture for each test, so each one gets its own run, named after the test.
// Building the run does not start the app: a test first adjusts the options, or writes the files
// they name, and then calls Start itself.
class StartedApp : public ::testing::Test {
 protected:
  AppRun run{::testing::UnitTest::GetInstance()->current_test_info()->name()};
};

TEST_F(StartedApp, StartUpInitialisesTheExtraConfigurationTheVideoCooldownAndTheDayCount) {
  ASSERT_TRUE(run.Start());
  ASSERT_TRUE(run.PumpUntilDataLoaded());
  EXPECT_EQ(ExtraConfigManager::Instance().GetConfigStr("AdControl", "OffTime"), std::optional<std::string>("40"));
  EXPECT_EQ(LV_AdMgr::CooldownTime_Video, 30.f) << "a video would be offered again right after one returned";
  EXPECT_EQ(GlobalData::activeDayCount(), 1);
  EXPECT_TRUE(GlobalData::isNewUser);
}

// The remote configuration file, at its default place and named by the option, reaches the interstitial checker.
TEST_F(StartedApp, ARemoteInsertCooldownReachesTheInterstitialChecker) {
  struct Case {
    const char* name;
    bool named;
  };
  // Both cases go through the same run one after the other, so each must stop the app and remove
  // its file before the next begins.
  for (const Case c : {Case{"the default file in the data folder", false}, Case{"a named file", true}}) {
    SCOPED_TRACE(c.name);
    AppRootOptions o = run.Options();
    const fs::path file =
        c.named ? run.base() / "elsewhere" / "remote.json" : fs::path(o.dataDir) / "remote_config.json";
    WriteFile(file, R"({"config_insert_cd": 45})");
    // In the first case the option stays as the run gave it, so the app has to find the file by
    // its place in the data folder.
    if (c.named) o.remoteConfigFile = file.string();
    ASSERT_TRUE(run.Start(o));
    // The value arrives some time after the start, so it is polled for. The checker may not exist
    // yet, hence the null test before its field is read.
    EXPECT_TRUE(run.PumpUntil(
        [] {
          const GameAdEnableChecker* checker = GameAdEnableChecker::InstanceNotAutoCreate();
          return checker && checker->m_InsertCD == 45;
        },
        4000))
        << "the fetched cool-down never reached the checker";
    // The pacing facade must carry the fetched value too. With no remote file it answers 30, as
    // the analytics hooks test expects, so 45 can only come from the file.
    EXPECT_EQ(AnalyticsEnvironment::Get().adPacing().insertCD, 45);
    run.Stop();
    // Left in place, the default file could supply the same 45 to the second case and hide a named
    // file that was never read.
    fs::remove(file);
  }
}

TEST_F(StartedApp, TheServerConfigurationComesAFrameLaterAndTheHintCapReadsTheRealCounter) {
  AppRootOptions o = run.Options();
  const fs::path file = run.base() / "server.json";
  // The two entries have different shapes: a plain value read without a sub-key, and a "key,value"
  // pair read by its sub-key, so that "Times" gives "5".
  WriteFile(file, R"({"hint_balance": "2", "PopupAdControl": "Times,5"})");
  o.serverConfigFile = file.string();
  ASSERT_TRUE(run.Start(o));
  EXPECT_EQ(ExtraConfigManager::Instance().GetConfigStr_NoSubKey("hint_balance"), std::nullopt)
      << "the host's reply is not there inside the start";
  // The short limit is part of the check: the reply may miss the start itself but has to come very
  // soon after it.
  ASSERT_TRUE(run.PumpUntil(
      [] { return ExtraConfigManager::Instance().GetConfigStr_NoSubKey("hint_balance").has_value(); }, 10));
  EXPECT_EQ(ExtraConfigManager::Instance().GetConfigStr("PopupAdControl", "Times"), std::optional<std::string>("5"));
  ASSERT_TRUE(run.PumpUntilDataLoaded());
  // The cap from the file is 2 and it is exclusive: with 0 or 1 hints held the award may show,
  // with 2 or 5 it may not. The loop sets the real counter, so a check that read another count
  // would fail on some row.
  for (const auto& [held, canShow] : std::vector<std::pair<int, bool>>{{0, true}, {1, true}, {2, false}, {5, false}}) {
    DataHelper::SetAwardHintCount(held, false);
    EXPECT_EQ(ServerConfigHelper::GetCanShowHintAward(), canShow) << held << " hints held";
  }
}

TEST_F(StartedApp, AnUnreadableServerConfigurationFileSendsNothingAndSaysSo) {
  AppRootOptions o = run.Options();
  // Nothing writes this file, so the option names a path that does not exist. The start must still
  // succeed and log the problem exactly once.
  o.serverConfigFile = (run.base() / "missing.json").string();
  ASSERT_TRUE(run.Start(o));
  EXPECT_EQ(run.CountLines("server configuration: cannot read"), 1);
  ASSERT_TRUE(run.PumpUntilDataLoaded());
  // Checked only after the data has loaded, so that a reply sent a little after the start would be
  // noticed as well.
  EXPECT_EQ(ExtraConfigManager::Instance().GetConfigStr_NoSubKey("hint_balance"), std::nullopt);
}

TEST_F(StartedApp, TheStatisticsPatchKeepsItsFlagUntilThereIsASaveToCount) {
  ASSERT_TRUE(run.Start());
  ASSERT_TRUE(run.PumpUntilDataLoaded());
  const char* key = LV_StatisticsAgent::StatisticsPatch::kPrefKey;
  EXPECT_TRUE(GamePrefs::GetBool(key, false)) << "the start-up load had a player save to count";
  // Fault: no player save to read.
  GamePrefs::SetBool(key, false);
  auto& env = AnalyticsEnvironment::Get();
  // The hook is copied before it is replaced, because the second half of the test needs the real
  // one again.
  const auto real = env.finishedPictures;
  // An empty optional means there is no save to read. That differs from an empty list, which a
  // loaded save gives when nothing is finished and which counts as data.
  env.finishedPictures = [] { return std::optional<std::vector<PicStatInfo>>(); };
  LV_StatisticsAgent::StatisticsPatch::Patch();
  // EXPECT rather than ASSERT lets the test run on to the line that puts the real hook back, even
  // when this check fails.
  EXPECT_FALSE(GamePrefs::GetBool(key, false)) << "the once-per-install flag was used up without data";
  env.finishedPictures = real;
  // The same call now finds a save and sets the flag, which shows that the failed attempt did not
  // use up the patch.
  LV_StatisticsAgent::StatisticsPatch::Patch();
  EXPECT_TRUE(GamePrefs::GetBool(key, false));
}

TEST_F(StartedApp, TheAnalyticsHooksAnswerFromTheRealData) {
  if (!std::filesystem::is_directory("./assets/resources")) GTEST_SKIP() << "the app package is not built here";
  ASSERT_TRUE(run.Start());
  ASSERT_TRUE(run.PumpUntilDataLoaded());
  auto& env = AnalyticsEnvironment::Get();
  EXPECT_TRUE(env.dataLoaded());
  // The condition is pumped for, since the main window may need more frames after the data has
  // loaded.
  EXPECT_TRUE(run.PumpUntil([&] { return env.galleryShown(); }, 600))
      << "the gallery counts as shown once the main window has shown it";
  const std::optional<PicStatInfo> record = env.picRecord(kPicture);
  ASSERT_TRUE(record.has_value());
  EXPECT_FALSE(record->className.empty());
  EXPECT_GT(record->finishedRoomCount, 0);
  EXPECT_FALSE(env.picRecord("no_such_picture").has_value());
  const auto finished = env.finishedPictures();
  ASSERT_TRUE(finished.has_value()) << "a loaded save answers, even with nothing finished";
  EXPECT_TRUE(finished->empty());
  ASSERT_NE(env.sentSteps(), nullptr);
  EXPECT_EQ(env.currentLanguageName(), "english");
  EXPECT_EQ(env.adPacing().insertCD, 30);
  // Records: share count, social activity, promotion switch.
  auto& save = UniqueEventMgr::Save::Get();
  // The count is compared with its value just before the call, so the check does not depend on
  // what the start-up stored.
  const int shares = save.getAttribute("sharePicNum");
  env.addShareCount();
  EXPECT_EQ(save.getAttribute("sharePicNum"), shares + 1);
  LV_PlayerConfigAgent* player = DataManager::InstanceNotAutoCreate()->playerDataProxy();
  ASSERT_NE(player, nullptr);
  Remote_FaceBookActivityInfo activity;
  activity.activity_infos.push_back({});
  activity.activity_infos.back().picNameID = "animal_lion_2";
  env.storeFaceBookActivity(activity);
  ASSERT_NE(player->FacebookActivityInfo(), nullptr);
  ASSERT_EQ(player->FacebookActivityInfo()->activity_infos.size(), 1u);
  EXPECT_EQ(player->FacebookActivityInfo()->activity_infos[0].picNameID, "animal_lion_2");
  // The saved switch is turned on first. Were it already off, the null promotion below would
  // change nothing and the check would prove nothing.
  player->OpenCrossPromotion(true);
  env.processPromotion(nullptr);
  EXPECT_FALSE(player->OpenCrossPromotion()) << "a promotion that is off switches the saved one off";
  // The judgements ask the facade.
  EXPECT_FALSE(JudgementClass::Sources::Get().isPicHasWatchedUnlockVideo(kPicture));
  // The same question is asked before and after this line, so the changed answer must come from
  // the player's record and not from a fixed reply.
  player->AddWatchUnlockVideoPic(kPicture);
  EXPECT_TRUE(JudgementClass::Sources::Get().isPicHasWatchedUnlockVideo(kPicture));
  // The funnel reads the real global configuration through the facade.
  EXPECT_EQ(env.globalConfigStr(3001), DataHelper::GetGlobalConfigStr(3001));
}

// The rating prompt and the popups ask the room manager: outside the room the joystick stays off whatever a popup
// asks, inside it follows.
TEST_F(StartedApp, TheRoomSeamsAskTheRoomManager) {
  ASSERT_TRUE(run.Start());
  ASSERT_TRUE(run.PumpUntilDataLoaded());
  RoomManager* room = RoomManager::InstanceNotAutoCreate();
  ASSERT_NE(room, nullptr);
  ASSERT_TRUE(room->joyObj);
  EXPECT_FALSE(MainListener_DZ::Sources::Get().isInGalleryRoom());
  RoomJoystick::ShowJoy(true);
  EXPECT_FALSE(room->joyObj->ActiveSelf());
  // The flag is set directly, without entering the room, so it is the only thing that differs from
  // the refused ShowJoy(true) above.
  room->isInGalleryRoom = true;
  EXPECT_TRUE(MainListener_DZ::Sources::Get().isInGalleryRoom());
  RoomJoystick::ShowJoy(true);
  EXPECT_TRUE(room->joyObj->ActiveSelf());
  RoomJoystick::ShowJoy(false);
  EXPECT_FALSE(room->joyObj->ActiveSelf());
  // Puts the flag back to the value found at the start, so the app is not shut down as if the
  // player were still in the room.
  room->isInGalleryRoom = false;
}

// Daily and event banners ask the facades; with neither agent made, both answer none.
TEST_F(StartedApp, BannerChecksAskTheDailyAndEventFacades) {
  ASSERT_TRUE(run.Start());
  ASSERT_TRUE(run.PumpUntilDataLoaded());
  struct Case {
    BannerConfigType type;
    BannerGotoType gotoType;
    bool shown;
  };
  // The goto type is None in every row, so only the banner type decides. Daily and Facebook
  // banners are refused when no agent answers for them, while Story and Picture banners show
  // without one.
  const std::vector<Case> cases = {
      {BannerConfigType::Daily, BannerGotoType::None, false},
      {BannerConfigType::Facebook, BannerGotoType::None, false},
      {BannerConfigType::Story, BannerGotoType::None, true},
      {BannerConfigType::Picture, BannerGotoType::None, true},
  };
  for (const Case& c : cases) {
    // A new banner for each row keeps a picture id written by one check from being seen by the
    // next.
    BannerConfig banner;
    banner.type = c.type;
    banner.gotoType = c.gotoType;
    banner.eventId = "e1";
    EXPECT_EQ(LV_HFConfigAgent::CheckBannerConfig(banner, nullptr), c.shown) << static_cast<int>(c.type);
    if (c.type == BannerConfigType::Daily) {
      // With no daily agent there is no picture to offer, so the check must not have filled in an
      // id.
      EXPECT_TRUE(banner.picId.empty());
    }
  }
}

// ---- a painting through the real start-up ----

class PaintingApp : public StartedApp {
 protected:
  AppRootOptions PaintOptions() const {
    AppRootOptions o = run.Options();
    o.screenWidth = 1080;
    o.screenHeight = 1920;
    o.withAdStartup = o.withSound = false;
    o.withPaintWorkers = true;
    return o;
  }
  // Opens the picture as the paint screen does; null when it did not get ready.
  LV_DrawMgr* Open() {
    DataManager* data = DataManager::InstanceNotAutoCreate();
    ImageDataCachePtr handle;
    bool loaded = false;
    // The callback may come frames later, so its result goes into locals. The separate flag is
    // needed because a load can also end with a null handle, which must count as finished but
    // failed.
    data->LoadImageData(kPicture, LV_LoadSort::Independent, false, nullptr, [&](ImageDataCachePtr h, LoadResultType) {
      handle = h;
      loaded = true;
    });
    if (!run.PumpUntil([&] { return loaded; }, 20000) || !handle || !handle->GetImageData()) return nullptr;
    LV_DrawMgr* mgr = LV_DrawViewBuilder::Build();
    mgr->Show();
    mgr->SetConfig(handle->GetImageData(), kPicture);
    bool started = false, ok = false;
    mgr->StartPaint([&](bool s) {
      started = true;
      ok = s;
    });
    // The result of the wait is not needed: if the start never reports, ok is still false and the
    // caller gets null.
    run.PumpUntil([&] { return started; }, 60000);
    // The manager was given this handle's image data, so the handle is released only once the
    // start has reported or the wait has run out.
    handle->Release();
    engine::Engine::StepFrame();
    return ok ? mgr : nullptr;
  }
  // The total over all colour groups, which the tests use as the divisor of the expected progress.
  static int RoomCount(LV_DrawMgr& mgr) {
    int rooms = 0;
    for (const auto& g : mgr.GetCurrentPaintTextureData()->roomGroups) rooms += static_cast<int>(g->rooms.size());
    return rooms;
  }
  // Taps `count` unpainted rooms, each with its colour selected.
  static void PaintRooms(LV_DrawMgr& mgr, int count) {
    auto tex = mgr.GetCurrentPaintTextureData();
    std::set<int> painted;
    // Rooms already in the recorder are skipped below, so a second call would go on with fresh
    // rooms instead of tapping the same ones again.
    for (const StepInfo& s : mgr.recorder().steps()) painted.insert(s.roomID);
    int taps = 0;
    for (const auto& group : tex->roomGroups) {
      // The colour is chosen by the event a click on its block raises. The frame stepped after it
      // lets the choice take effect before the first tap.
      RaiseEvent(UIAction::onClickColorBlock, [&](ClickColorBlockArgs& a) { a.groupId = group->groupID; });
      engine::Engine::StepFrame();
      for (const auto& room : group->rooms) {
        if (taps == count) return;
        if (painted.count(room->roomID)) continue;
        // centerGrid counts cells row by row, so the remainder is the column and the quotient the
        // row: in a texture 100 wide, cell 250 is column 50, row 2.
        const engine::Vector2 at = mgr.GridPosToScreenPos(room->centerGrid % tex->width, room->centerGrid / tex->width);
        mgr.dragCtrl()->_OnPressUp(engine::Vector2{at.x + 0.5f, at.y + 0.5f});
        ++taps;
      }
      engine::Engine::StepFrame();
    }
  }
};

TEST_F(PaintingApp, PauseDuringAPaintingKillAndRestartTheStepsAndTheProgressAreBack) {
  if (!std::filesystem::is_directory("./assets/resources")) GTEST_SKIP() << "the app package is not built here";
  AppRootOptions killed = PaintOptions();
  killed.quitHooksOnStop = false;  // a killed process saves nothing on its way out
  ASSERT_TRUE(run.Start(killed));
  ASSERT_TRUE(run.PumpUntilDataLoaded());
  LV_DrawMgr* mgr = Open();
  ASSERT_NE(mgr, nullptr);
  const int rooms = RoomCount(*mgr);
  // There must be rooms left over, otherwise forty taps would run out of rooms or finish the
  // picture.
  ASSERT_GT(rooms, 40);
  PaintRooms(*mgr, 40);
  ASSERT_EQ(mgr->recorder().steps().size(), 40u);
  // The funnel marks a step as sent while painting.
  AnalyticsEnvironment::Get().sentSteps()->AddPictureOperation(kPicture, 1);
  engine::Engine::SendPause(true);  // the app goes to the background: the full save
  const MyPictureInfo* record = DataHelper::GetMyPic(kPicture);
  ASSERT_NE(record, nullptr) << "the pause save did not save the open painting";
  // Progress is the share of rooms painted: 40 of 80 rooms would give 0.5.
  EXPECT_NEAR(record->paintProgress, 40.f / static_cast<float>(rooms), 1e-3) << "the save records the real progress";
  run.Stop();

  // The same run is started again, so its saved files are still there. As the first run stopped
  // without its quit hooks, the work that comes back was saved before the stop, not by it.
  ASSERT_TRUE(run.Start(PaintOptions()));
  ASSERT_TRUE(run.PumpUntilDataLoaded());
  // Records and managers of the first start are gone with it, so both are fetched again here.
  const MyPictureInfo* restored = DataHelper::GetMyPic(kPicture);
  ASSERT_NE(restored, nullptr);
  EXPECT_NEAR(restored->paintProgress, 40.f / static_cast<float>(rooms), 1e-3);
  ASSERT_NE(AnalyticsEnvironment::Get().sentSteps(), nullptr);
  EXPECT_TRUE(AnalyticsEnvironment::Get().sentSteps()->HasPictureOperation(kPicture, 1))
      << "the funnel's sent steps did not survive the restart";
  mgr = Open();
  ASSERT_NE(mgr, nullptr);
  EXPECT_EQ(mgr->recorder().steps().size(), 40u) << "the painted steps are not back";
}

TEST_F(PaintingApp, ThePaintingClockAddsTheSecondsPaintedToThePictureRecord) {
  if (!std::filesystem::is_directory("./assets/resources")) GTEST_SKIP() << "the app package is not built here";
  ASSERT_TRUE(run.Start(PaintOptions()));
  ASSERT_TRUE(run.PumpUntilDataLoaded());
  LV_DrawMgr* mgr = Open();
  ASSERT_NE(mgr, nullptr);
  PaintRooms(*mgr, 3);
  // The save creates the picture's record. The clock adds to that record, so it has to exist
  // before the timing starts.
  EXPECT_TRUE(mgr->CheckSave().ok());
  MyPictureInfo* record = DataHelper::GetMyPic(kPicture);
  ASSERT_NE(record, nullptr);
  const int before = record->usedtime;
  // Start and exit events bracket the measured time. The record pointer is held across them, so
  // the seconds must be added to that same record.
  EventMgr::SendImageStart(kPicture, "test");
  engine::Engine::StepFrames(5 * 60);  // five seconds of app time
  engine::Engine::SendPause(true);     // time in the background is not counted
  engine::Engine::StepFrames(10 * 60);
  engine::Engine::SendPause(false);
  engine::Engine::StepFrames(2 * 60);
  EventMgr::SendImageExit(kPicture, 0, 3, 0.f, 0.f);
  // Five seconds before the pause and two after it make 7, give or take one for rounding. Counting
  // the ten in the background would give about 17.
  EXPECT_NEAR(record->usedtime - before, 7, 1);
}

}  // namespace
