// The flow end to end across stops and pauses: a painting interrupted by a quit and resumed at the next start (or
// not, when its picture is gone), a pause while painting (saves, painting clock, daily notification) and the rating
// prompt after the second finish. The real app is started headless through its root with paint workers; the windows
// shown, the game state, the hub events and the analytics lines are recorded in order.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "ads_analytics/EventMgr.h"
#include "app/PaintRunTaps.h"
#include "app_shell/MainListener_DZ.h"
#include "content/catalogue/DataHelper.h"
#include "content/configuration/ServerConfig.h"
#include "engine/core/engine.h"
#include "engine/core/scoped_connection.h"
#include "framework/GamePrefs.h"
#include "framework/GamePrefsKey.h"
#include "framework/GameStatus.h"
#include "framework/GlobalData.h"
#include "framework/hubs/GameResponse.h"
#include "framework/hubs/HubEvent.h"
#include "framework/hubs/UIAction.h"
#include "framework/hubs/UIBridge.h"
#include "paint/session/LV_DrawMgr.h"
#include "platform/event_recorder.h"
#include "platform/local_notifications.h"
#include "storage/LV_PlayerSaveConfig.h"
#include "storage/PathDefine.h"
#include "support/app_run.h"
#include "support/ui_test_driver.h"
#include "ui/LV_AWindow.h"
#include "ui/UIManager.h"

namespace {

using Strings = std::vector<std::string>;

// The run's error lines but the player save's attribute counter, which logs each count it adds at error level by
// design (the paint screen counts every painted room).
Strings UnexpectedErrors(const testing_support::AppRun& run) {
  Strings out;
  for (const std::string& line : run.Errors())
    if (line.find("增加属性:") == std::string::npos) out.push_back(line);
  return out;
}
using Phase = PaintInitProcessArgs::ProcessPhase;
constexpr const char* kPicture = "animal_pig_3";
constexpr const char* kUnknownPicture = "no_such_picture_42";

bool HavePackage() { return std::filesystem::is_directory("./assets/resources"); }

// The position of each wanted item in `all`, in order: true when they appear in that order (others between).
bool InOrder(const Strings& all, const Strings& wanted) {
  auto at = all.begin();
  for (const std::string& w : wanted) {
    at = std::find(at, all.end(), w);
    if (at == all.end()) return false;
    ++at;
  }
  return true;
}

std::string Joined(const Strings& s) {
  std::string out;
  for (const std::string& x : s) out += x + " ";
  return out;
}

class FlowAcrossStopsTest : public ::testing::Test {
 protected:
  FlowAcrossStopsTest()
      : run(std::string("FlowStops_") + ::testing::UnitTest::GetInstance()->current_test_info()->name()) {}

  void SetUp() override {
    if (!HavePackage()) GTEST_SKIP() << "the app package is not built here";
  }
  void TearDown() override { Forget(); }

  void Forget() {
    recording = {};
    hubs.clear();
    driver.reset();
  }

  [[nodiscard]] bool Start() {
    AppRootOptions o = run.Options();
    o.screenWidth = 1080;
    o.screenHeight = 1920;
    o.withPaintWorkers = true;
    if (!run.Start(o)) return false;
    windows = UIManager::InstanceNotAutoCreate();
    if (!windows) return false;
    shown.clear();
    events.clear();
    if (windows->IsShown("Panel_PreLoading_New")) shown.push_back("Panel_PreLoading_New");
    recording = windows->onWindowShowImmediate.Connect([this](LV_AWindow& w) { shown.push_back(w.className()); });
    hubs.push_back(GameResponse::Paint::onPaintInitProcess.Connect([this](std::shared_ptr<PaintInitProcessArgs> a) {
      events.push_back(a->phase == Phase::LoadImageData         ? "LoadImageData"
                       : a->phase == Phase::LoadImageDataFailed ? "LoadImageDataFailed"
                                                                : "PaintInitProcess");
    }));
    hubs.push_back(GameResponse::Paint::onPaintInitFinish.Connect(
        [this](std::shared_ptr<PaintInitFinishArgs>) { events.push_back("PaintInitFinish"); }));
    hubs.push_back(UIAction::onEnterGameByRecovery.Connect(
        [this](std::shared_ptr<EnterGameByRecoveryArgs> a) { events.push_back("EnterGameByRecovery:" + a->picName); }));
    hubs.push_back(GameResponse::Paint::onPaintRoom.Connect([this](std::shared_ptr<PaintRoomArgs> a) {
      if (a->result == PaintResultType::Success) events.push_back("PaintRoom");
    }));
    hubs.push_back(GameResponse::Paint::onExitPaint.Connect(
        [this](std::shared_ptr<ExitPaintArgs>) { events.push_back("ExitPaint"); }));
    driver = std::make_unique<testing_support::UiTestDriver>(run);
    return true;
  }

  void Stop() {
    Forget();
    run.Stop();
  }

  void ClickPicture(const std::string& pic) {
    EventMgr::SendImageStart(pic, "work");
    RaiseEvent(UIBridge::onPictureItemClick, [&](PictureItemClickArgs& a) {
      a.picName = pic;
      a.viewType = PicViewType::Gallery;
    });
  }

  [[nodiscard]] bool OpenPicture() {
    if (!run.PumpUntilDataLoaded()) return false;
    ClickPicture(kPicture);
    return driver->WaitShown("Panel_PaintView_Third", UiTimeout::Frames(1200)) &&
           run.PumpUntil([] { return GameStatus::state == GameState::Painting; }, 600) &&
           driver->WaitHidden("Panel_Loading", UiTimeout::Frames(120));
  }

  // Taps the first rooms of the first colour as a finger does; answers how many were painted.
  int PaintRooms(int count) {
    LV_DrawMgr* mgr = LV_DrawMgr::InstanceNotAutoCreate();
    if (!mgr || !mgr->GetCurrentPaintTextureData()) return 0;
    const auto& group = mgr->GetCurrentPaintTextureData()->roomGroups.front();
    RaiseEvent(UIAction::onClickColorBlock, [&](ClickColorBlockArgs& a) { a.groupId = group->groupID; });
    engine::Engine::StepFrame();
    int painted = 0;
    auto counted = GameResponse::Paint::onPaintRoom.Connect([&](std::shared_ptr<PaintRoomArgs> a) {
      if (a->result == PaintResultType::Success) ++painted;
    });
    for (const auto& room : group->rooms) {
      if (painted >= count) break;
      static_cast<void>(paint_run::TapAt(paint_run::RoomCentreOnScreen(*mgr, *room)));
    }
    return painted;
  }

  static Strings AnalyticsNames() {
    Strings names;
    for (const platform::RecordedEvent& e : platform::EventRecorder::Get().Events())
      names.push_back(e.service + ":" + e.name);
    return names;
  }

  // Set while the run lives: its quit writes the preferences into the run's own folder, which the next start reads.
  static void ResumeSwitchOn() {
    GamePrefs::SetString(SpecialConfig::kPrefsKey, R"({"resume": "1"})");
    ServerConfig::ResetInstanceForTests();
  }

  testing_support::AppRun run;
  UIManager* windows = nullptr;
  Strings shown, events;
  engine::ScopedConnection recording;
  std::vector<engine::ScopedConnection> hubs;
  std::unique_ptr<testing_support::UiTestDriver> driver;
};

// A quit in the middle of a painting: the picture is remembered, and with the resume switch on the next start goes
// from the start-up window through the recovery straight into the paint screen, with the rooms painted before.
TEST_F(FlowAcrossStopsTest, AnInterruptedPaintingIsResumedAtTheNextStart) {
  ASSERT_TRUE(Start());
  ASSERT_TRUE(OpenPicture());
  ASSERT_EQ(PaintRooms(3), 3);
  EXPECT_EQ(GlobalData::lastPaintingPicNameID_OnQuit(), std::optional<std::string>(kPicture));
  const std::string pictureSave = PathDefine::GetPicSaveDataPath(kPicture);
  ResumeSwitchOn();
  Stop();
  EXPECT_TRUE(std::filesystem::exists(pictureSave)) << "the quit saved the painting: " << pictureSave;

  platform::EventRecorder::Get().Clear();
  ASSERT_TRUE(Start());
  const bool resumed = driver->WaitShown("Panel_PaintView_Third", UiTimeout::Frames(3000));
  ASSERT_TRUE(resumed) << Joined(shown) << " | " << Joined(events);
  ASSERT_TRUE(run.PumpUntil([] { return GameStatus::state == GameState::Painting; }, 600));
  ASSERT_TRUE(run.PumpUntil([] { return !testing_support::AppRun::StartUpWindowOpen(); }, 600));
  EXPECT_FALSE(windows->IsShown("GameMainWindow")) << Joined(shown);
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.front(), "Panel_PreLoading_New");
  EXPECT_EQ(shown.back(), "Panel_PaintView_Third") << Joined(shown);
  EXPECT_TRUE(InOrder(events, {std::string("EnterGameByRecovery:") + kPicture, "LoadImageData", "PaintInitFinish"}))
      << Joined(events);
  const LV_DrawMgr* mgr = LV_DrawMgr::InstanceNotAutoCreate();
  ASSERT_NE(mgr, nullptr);
  EXPECT_EQ(mgr->recorder().steps().size(), 3u) << "the painted rooms came back";
  EXPECT_FALSE(GlobalData::lastPaintingPicNameID_OnQuit().has_value()) << "the recovery forgets the picture";
  // The recovery reports the picture's start, and the launch record says the app opened into a painting.
  EXPECT_TRUE(InOrder(AnalyticsNames(), {"analytics:s_image_start", "social:s_image_start"}))
      << Joined(AnalyticsNames());
  const Strings names = AnalyticsNames();
  EXPECT_NE(std::find_if(names.begin(), names.end(),
                         [](const std::string& n) { return n.find("launch:image_paint_start") != std::string::npos; }),
            names.end())
      << Joined(names);
  EXPECT_TRUE(UnexpectedErrors(run).empty()) << UnexpectedErrors(run).front();
}

// The remembered picture is not on the device: the recovery's load fails and the start-up window ends on the main
// window, idle, with the picture forgotten.
TEST_F(FlowAcrossStopsTest, AResumeOfAPictureThatIsGoneEndsOnTheMainWindow) {
  ASSERT_TRUE(Start());
  ASSERT_TRUE(run.PumpUntilDataLoaded());
  GlobalData::setLastPaintingPicNameID_OnQuit(std::string(kUnknownPicture));
  ResumeSwitchOn();
  Stop();
  ASSERT_TRUE(Start());
  ASSERT_TRUE(driver->WaitShown("GameMainWindow", UiTimeout::Frames(8000)));
  ASSERT_TRUE(run.PumpUntil([] { return !testing_support::AppRun::StartUpWindowOpen(); }, 600));
  EXPECT_EQ(GameStatus::state, GameState::Idle);
  EXPECT_FALSE(windows->IsShown("Panel_PaintView_Third"));
  EXPECT_EQ(shown.front(), "Panel_PreLoading_New");
  EXPECT_EQ(shown.back(), "GameMainWindow") << Joined(shown);
  EXPECT_TRUE(
      InOrder(events, {std::string("EnterGameByRecovery:") + kUnknownPicture, "LoadImageData", "LoadImageDataFailed"}))
      << Joined(events);
  EXPECT_FALSE(GlobalData::lastPaintingPicNameID_OnQuit().has_value());
}

// A pause while painting writes the player's save, adds the painted seconds to the picture's record and plans the
// daily notification; the return to the app cancels it.
TEST_F(FlowAcrossStopsTest, APauseWhilePaintingSavesCountsTheClockAndPlansTheNotification) {
  ASSERT_TRUE(Start());
  ASSERT_TRUE(OpenPicture());
  ASSERT_EQ(PaintRooms(1), 1);
  // A first pause and return: the painting's save makes its record, which the clock then grows.
  engine::Engine::SendPause(true);
  engine::Engine::SendPause(false);
  const std::string save = PathDefine::GetPlayerSavePath("user");
  std::filesystem::remove(save);
  const MyPictureInfo* record = DataHelper::GetMyPic(kPicture);
  ASSERT_NE(record, nullptr);
  const int32_t before = record->usedtime;
  ASSERT_TRUE(driver->WaitFrames(90));  // a second and a half of the app's own clock
  platform::EventRecorder::Get().Clear();
  engine::Engine::SendPause(true);
  EXPECT_TRUE(std::filesystem::exists(save)) << "the pause saved the player";
  record = DataHelper::GetMyPic(kPicture);
  ASSERT_NE(record, nullptr);
  EXPECT_GE(record->usedtime, before + 1);
  EXPECT_EQ(GameStatus::state, GameState::Painting);
  const std::filesystem::path notes = std::filesystem::path(run.DataDir()) / platform::LocalNotifications::kFileName;
  ASSERT_TRUE(std::filesystem::exists(notes));
  EXPECT_EQ(platform::LocalNotifications::Get().Scheduled().size(), 1u);
  engine::Engine::SendPause(false);
  EXPECT_TRUE(platform::LocalNotifications::Get().Scheduled().empty()) << "the return cancels it";
  EXPECT_GE(platform::LocalNotifications::Get().Cancelled().size(), 1u);
  std::ifstream in(notes);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("cancelled"), std::string::npos);
  EXPECT_TRUE(run.PumpUntil([] { return true; }, 5));
  EXPECT_EQ(GameStatus::state, GameState::Painting);
  // A pause is no exit: the picture's start stands, nothing reports its end.
  for (const std::string& name : AnalyticsNames()) EXPECT_EQ(name.find("s_image_exit"), std::string::npos) << name;
  EXPECT_FALSE(windows->IsShown("GameMainWindow"));
  EXPECT_TRUE(windows->IsShown("Panel_PaintView_Third"));
  EXPECT_TRUE(UnexpectedErrors(run).empty()) << UnexpectedErrors(run).front();
}

// The second finish of a picture, then its replay's end: the rating window is shown over the running app (the
// finish is raised as the paint engine raises it once the last room is painted).
TEST_F(FlowAcrossStopsTest, TheRatingPromptFollowsTheSecondFinish) {
  ASSERT_TRUE(Start());
  ASSERT_TRUE(run.PumpUntilDataLoaded());
  shown.clear();
  for (int i = 0; i < 2; ++i) {
    RaiseEvent(GameResponse::Paint::onFinishAllPaint);
    RaiseEvent(UIBridge::onReplayFinished, [](auto& a) { a.picName = kPicture; });
    ASSERT_TRUE(driver->WaitFrames(2));
    EXPECT_EQ(windows->IsShown(MainListener_DZ::kCommentWindow), i == 1) << "finish " << i + 1;
  }
  EXPECT_EQ(shown, (Strings{MainListener_DZ::kCommentWindow}));
  EXPECT_EQ(GamePrefs::GetInt(GamePrefsKey::FinishPicCountKey, 0), 2);
}

}  // namespace
