/*
 * Runs the whole app headless and checks how the game manager drives start-up, picture loading,
 * recovery, pausing and its own removal. A typical test starts the app, pumps frames until the
 * data load is finished, then raises a hub event or calls StartGame. Results are read from the
 * global GameStatus::state, from the load phases recorded by Listen and from the captured log
 * lines. Loading spans frames, so waits are made by pumping with a limit, and a few extra frames
 * afterwards catch late or repeated events.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <variant>
#include <vector>

#include "ads_analytics/AnalyticsDict.h"
#include "ads_analytics/LV_AdMgr.h"
#include "ads_analytics/LV_SDKMgrr.h"
#include "app_shell/GameManager.h"
#include "content/catalogue/DataHelper.h"
#include "engine/core/destroy.h"
#include "engine/core/engine.h"
#include "framework/GameStatus.h"
#include "framework/GameSystem.h"
#include "framework/GlobalData.h"
#include "framework/hubs/GameResponse.h"
#include "framework/hubs/UIAction.h"
#include "framework/hubs/UIBridge.h"
#include "paint/session/LV_DrawMgr.h"
#include "platform/event_recorder.h"
#include "storage/PathDefine.h"
#include "support/app_run.h"

namespace {

using Phase = PaintInitProcessArgs::ProcessPhase;
// Its data is found locally, so a start with it can reach Painting when the paint workers are on.
constexpr const char* kPicture = "animal_pig_3";
// Has no data to load, which gives the tests a quick way into the failure path.
constexpr const char* kUnknownPicture = "no_such_picture_42";

// The path is relative, so the answer depends on the working directory of the test run.
bool HavePackage() { return std::filesystem::is_directory("./assets/resources"); }

// The real app, started headless through its root; the game manager is the root's own.
class GameManagerRun : public ::testing::Test {
 protected:
  GameManagerRun() : run(::testing::UnitTest::GetInstance()->current_test_info()->name()) {}

  void SetUp() override {
    // A skip in SetUp also keeps the test body from running, so the bodies can rely on the
    // package.
    if (!HavePackage()) GTEST_SKIP() << "the app package is not built here";
  }
  // The app as it paints: the phone's screen, the paint workers.
  AppRootOptions PaintOptions() const {
    AppRootOptions o = run.Options();
    o.screenWidth = 1080;
    o.screenHeight = 1920;
    o.withPaintWorkers = true;
    return o;
  }
  // Gives null when the app does not start or the load does not finish within the limit, so
  // callers assert the result before using it. The poll uses InstanceNotAutoCreate so that asking
  // for the manager cannot create one outside the normal start-up.
  GameManager* StartLoaded(const AppRootOptions& o) {
    if (!run.Start(o) || !run.PumpUntil(
                             [] {
                               return GameManager::InstanceNotAutoCreate() &&
                                      GameManager::InstanceNotAutoCreate()->isDataLoadFinished();
                             },
                             8000))
      return nullptr;
    // A few more frames let work that follows the finished flag settle before the test acts.
    Pump(3);
    return GameManager::InstanceNotAutoCreate();
  }
  // Records the load phases and the image-data progress.
  void Listen() {
    // Phases are kept in arrival order, so a test can compare the whole sequence and thereby catch
    // both a missing and a repeated phase.
    connections.push_back(GameResponse::Paint::onPaintInitProcess.Connect(
        [this](std::shared_ptr<PaintInitProcessArgs> a) { phases.push_back(a->phase); }));
  }
  static void Pump(int frames) {
    for (int i = 0; i < frames; ++i) engine::Engine::StepFrame();
  }
  int CountPhase(Phase p) const { return static_cast<int>(std::count(phases.begin(), phases.end(), p)); }
  // False means the state was not reached within the given number of frames. A state that already
  // holds counts as reached, so callers that wait for Idle also check the phases.
  bool PumpUntilState(GameState state, int frames) {
    return run.PumpUntil([state] { return GameStatus::state == state; }, frames);
  }

  testing_support::AppRun run;
  std::vector<Phase> phases;
  // Declared last, so it is destroyed first: the handlers are disconnected before the phases
  // vector they write to and before the app run itself.
  std::vector<engine::ScopedConnection> connections;
};

TEST_F(GameManagerRun, MakesTheManagersInItsOrderAndEndsTheLoadIdle) {
  ASSERT_TRUE(run.Start());
  // Subscribed after the start (as the start-up window is): the state is Idle before any subscriber runs.
  std::vector<GameState> seenAtFinish;
  auto c = GameResponse::Common::onDataInitFinish.Connect(
      [&](std::shared_ptr<DataInitFinishArgs>) { seenAtFinish.push_back(GameStatus::state); });
  // The load is still under way after Start returns, which is why the subscription above is early
  // enough to see the finish event.
  EXPECT_EQ(GameStatus::state, GameState::InitData);
  ASSERT_TRUE(run.PumpUntil([] { return GameManager::InstanceNotAutoCreate()->isDataLoadFinished(); }, 8000));
  Pump(2);
  // Comparing with a one-element vector checks two things: the event came exactly once, and the
  // state was already Idle when it did.
  EXPECT_EQ(seenAtFinish, std::vector<GameState>{GameState::Idle});
  EXPECT_EQ(GameStatus::state, GameState::Idle);
  EXPECT_EQ(run.CountLines("finish data load"), 1);
  // The full list is compared in order, so adding, dropping or moving a start-up step in the
  // manager fails here until this list is changed too.
  const std::vector<std::string> expected = {"GameSystem",
                                             "ServerConfig",
                                             "GameAdEnableChecker",
                                             "ExtraConfigManager",
                                             "MainListener",
                                             "MainListener_DZ",
                                             "LV_ConfigCacheMgr",
                                             "DataManager",
                                             "DataSaver",
                                             "GDPRController",
                                             "LV_SDKMgrr.InitSDKManager",
                                             "ADMediation_SDK.InitSDKManager",
                                             "LV_AdMgr",
                                             "LV_AdChecker",
                                             "GameVersion",
                                             "GameHelper.ClearTempCacheFile",
                                             "ShareManager",
                                             "statistics",
                                             "GameSoundCtr",
                                             "UILogicController",
                                             "hub subscriptions",
                                             "DynamicDataManager.LoadData",
                                             "FinishDataLoad",
                                             "LV_BtnControl",
                                             "RedPointMgr",
                                             "UniqueEventMgr",
                                             "NotificationMgr"};
  EXPECT_EQ(GameManager::InstanceNotAutoCreate()->startupSteps(), expected);
  // The share manager's step ran through the hook its owner set.
  EXPECT_TRUE(GameManager::Hooks::Get().initShareManager);
}

TEST_F(GameManagerRun, ThePaintRunsPartsLeaveTheAdManagersOut) {
  AppRootOptions o = PaintOptions();
  // Turning off these two options is expected to drop four steps: GameSystem, the ad manager, the
  // sound controller and the statistics.
  o.withAdStartup = o.withSound = false;
  GameManager* game = StartLoaded(o);
  ASSERT_TRUE(game);
  const std::vector<std::string>& steps = game->startupSteps();
  for (const char* left : {"GameSystem", "LV_AdMgr", "GameSoundCtr", "statistics"})
    EXPECT_EQ(std::count(steps.begin(), steps.end(), left), 0) << left;
  // The data step must survive the reduced start, or no picture could be loaded.
  EXPECT_EQ(std::count(steps.begin(), steps.end(), "DataManager"), 1);
  // Beyond the missing step, this shows that nothing created GameSystem on demand during the load.
  EXPECT_EQ(GameSystem::InstanceNotAutoCreate(), nullptr);
}

// The "enter" analytics event says push only when the platform's enter type is 0.
// The platform's manager with a chosen enter type; it keeps the "enter" events the platform is asked to send.
class EnterTypeSdk : public SDK::LV_SDKMgrr {
 public:
  // Static because the installed object is created by InstallOnNewObject and the test holds no
  // pointer to it. Static values also outlive each run, so the test sets or clears them for every
  // case.
  static inline int enterType = 1;
  static inline std::vector<std::string> enterTypesSent;
  int GetEnterType() override { return enterType; }
  // Keeps the event here and does not pass it to the base class. A "type" that is absent or not a
  // string is stored as "?", so it shows up as a mismatch and not as a missing event.
  void _DoSendFlurryEvent(const std::string& name, const AnalyticsDict& dict) override {
    if (name != "enter") return;
    const AnalyticsValue* type = dict.Find("type");
    enterTypesSent.push_back(type && std::holds_alternative<std::string>(*type) ? std::get<std::string>(*type) : "?");
  }
};

TEST_F(GameManagerRun, TheEnterEventSaysPushOnlyForEnterTypeZero) {
  struct Case {
    int enterType;
    const char* type;
  };
  // Types 1 and 2 must give the same answer, which shows that "app" is the fallback and not tied
  // to a single value.
  for (const Case c : {Case{0, "push"}, Case{1, "app"}, Case{2, "app"}}) {
    SCOPED_TRACE(c.enterType);
    // Every case needs its own start, because the event is sent once while the app loads. The Stop
    // at the end of the loop makes room for the next start.
    ASSERT_TRUE(run.Start());
    EnterTypeSdk::enterType = c.enterType;
    // The platform's manager, as a scene carrying one would have it, before the load ends.
    SDK::LV_SDKMgrr::InstallOnNewObject<EnterTypeSdk>();
    // Drops what the previous case recorded. It must come before the pumping below, during which
    // this case's event is sent.
    EnterTypeSdk::enterTypesSent.clear();
    ASSERT_TRUE(run.PumpUntil([] { return GameManager::InstanceNotAutoCreate()->isDataLoadFinished(); }, 8000));
    // One element is expected, so a second "enter" event in the same start would fail as well.
    EXPECT_EQ(EnterTypeSdk::enterTypesSent, std::vector<std::string>{c.type});
    run.Stop();
  }
}

TEST_F(GameManagerRun, AnEntryByVideoGivesTwoHintsWhenTheVideoIsWatched) {
  ASSERT_TRUE(StartLoaded(PaintOptions()));
  // The simulated ad needs time to load, and entering by video before one is ready would not test
  // the reward.
  ASSERT_TRUE(run.PumpUntil([] { return LV_AdMgr::CanWatchVideoADQuiet("null"); }, 5000)) << "no video loaded";
  // Read before the event, so the check is relative: with 3 hints at the start, 5 are expected
  // afterwards.
  const int hints = DataHelper::GetAwardHintCount();
  RaiseEvent(UIAction::onClickEnterGame, [](ClickEnterGameArgs& a) {
    a.nameId = kPicture;
    a.detailView_ClickBtn_Type = DetailView_ClickBtn_Type::watchVideo;
  });
  ASSERT_TRUE(run.PumpUntil([hints] { return DataHelper::GetAwardHintCount() == hints + 2; }, 5000));
  ASSERT_TRUE(PumpUntilState(GameState::Painting, 60000));
  Pump(10);
  // Checked again once painting has begun, so a reward given a second time on entering the picture
  // would be noticed.
  EXPECT_EQ(DataHelper::GetAwardHintCount(), hints + 2);
}

TEST_F(GameManagerRun, TheLoadingWindowsBackKeyIsAnsweredByState) {
  ASSERT_TRUE(StartLoaded(run.Options()));
  struct Case {
    GameState state;
    bool allowed;
    const char* log;  // the error line, or none
  };
  // Leaving is refused in three states: the start of a load, a local load and the processing of
  // the image. During a network load it is allowed, as it is in the states where no load is
  // running.
  const std::vector<Case> cases = {
      {GameState::StartLoadingImageData, false,
       "GameStatus.state = StartLoadingImageData, 此时不应该允许在Loading页面点击返回!"},
      {GameState::LoadingImageDataFromLocal, false,
       "GameStatus.state = LoadingImageDataFromLocal, 此时不应该允许在Loading页面点击返回!"},
      {GameState::LoadingImageDataFromNet, true, nullptr},
      {GameState::ProcessingImageData, false, "正在处理图片数据, 此时不应该允许在Loading页面点击返回!"},
      {GameState::Idle, true, nullptr},
      {GameState::Painting, true, nullptr},
      {GameState::InitData, true, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(GameStateName(c.state));
    // Errors and CountLines look at captured lines, so the lines of the previous case must go
    // first.
    run.ClearLines();
    // The state is written directly and no picture is loading, so the answer can depend on the
    // state alone.
    GameStatus::state = c.state;
    std::vector<bool> replies;
    RaiseEvent(UIBridge::onRequestExitLoadingView, [&](RequestExitLoadingViewArgs& a) {
      a.picName = kPicture;
      a.onResultReply = [&](bool allowed) { replies.push_back(allowed); };
    });
    // Checked with no frame in between, so the reply has to come during the event, and exactly
    // once.
    EXPECT_EQ(replies, std::vector<bool>{c.allowed});
    EXPECT_EQ(run.Errors().size(), c.log ? 1u : 0u);
    if (c.log) {
      EXPECT_EQ(run.CountLines(c.log), 1);
    }
    // No reply asked for: none sent, and nothing breaks.
    RaiseEvent(UIBridge::onRequestExitLoadingView, [&](RequestExitLoadingViewArgs& a) { a.picName = kPicture; });
  }
  // The last case left a hand-written state behind, so the global goes back to Idle before the app
  // is torn down.
  GameStatus::state = GameState::Idle;
}

TEST_F(GameManagerRun, AFailedLoadSaysWhyRaisesTheFailedPhaseOnceAndEndsIdle) {
  GameManager* game = StartLoaded(run.Options());
  ASSERT_TRUE(game);
  Listen();
  game->StartGame(kUnknownPicture, false, false, false);
  ASSERT_TRUE(PumpUntilState(GameState::Idle, 2000));
  // Further frames give a second failed phase the chance to appear, which the exact comparison
  // below would catch.
  Pump(5);
  EXPECT_EQ(phases, (std::vector<Phase>{Phase::LoadImageData, Phase::LoadImageDataFailed}));
  // The log line must carry the requested id, and appear once.
  EXPECT_EQ(run.CountLines(std::string("加载失败，请确认图片id是否正确，id = ") + kUnknownPicture), 1);
  EXPECT_EQ(GameStatus::state, GameState::Idle);
}

TEST_F(GameManagerRun, APictureReachesPaintingAndABusyPaintManagerRefusesEveryRetry) {
  GameManager* game = StartLoaded(PaintOptions());
  ASSERT_TRUE(game);
  Listen();
  std::vector<GameState> states;
  // Only the progress report that marks a start is used. It samples the global state at that
  // moment, which shows that the state changes before the report is sent.
  connections.push_back(GameResponse::Load::onImageDataLoadProgress.Connect([&](ImageDataLoadProgressArgs a) {
    if (a.isOnStart) states.push_back(GameStatus::state);
  }));
  game->StartGame(kPicture, false, false, false);
  ASSERT_TRUE(PumpUntilState(GameState::Painting, 60000));
  // The picture is available locally, so one start is seen and it never goes by the network state.
  EXPECT_EQ(states, std::vector<GameState>{GameState::LoadingImageDataFromLocal});
  EXPECT_EQ(run.CountLines("----_> start, GameStatus.state = LoadingImageDataFromLocal"), 1);
  EXPECT_EQ(CountPhase(Phase::LoadImageData), 1);
  EXPECT_EQ(CountPhase(Phase::LoadImageDataFailed), 0);

  // The picture is open: each further start is refused the same way, and the state goes back to Painting.
  for (int attempt = 0; attempt < 2; ++attempt) {
    SCOPED_TRACE(attempt);
    // Cleared for each attempt, so both attempts are held to the same complete sequence.
    phases.clear();
    game->StartGame(kPicture, false, false, false);
    Pump(30);
    EXPECT_EQ(GameStatus::state, GameState::Painting);
    // A refused start still announces LoadImageData before the failure, so listeners that opened
    // something on the first phase get the second one to close it.
    EXPECT_EQ(phases, (std::vector<Phase>{Phase::LoadImageData, Phase::LoadImageDataFailed}));
  }
  ASSERT_NE(LV_DrawMgr::InstanceNotAutoCreate(), nullptr);
  // The refusals must not disturb the open picture: the paint manager is still ready for it.
  EXPECT_EQ(LV_DrawMgr::InstanceNotAutoCreate()->CurrentState(), LV_DrawMgr::State::Ready);
  // Leaving the picture makes the app Idle.
  RaiseEvent(GameResponse::Paint::onExitPaint);
  EXPECT_EQ(GameStatus::state, GameState::Idle);
}

TEST_F(GameManagerRun, AnEarlierStartsLateAnswerIsIgnored) {
  GameManager* game = StartLoaded(PaintOptions());
  ASSERT_TRUE(game);
  Listen();
  game->StartGame(kPicture, false, false, false);
  // No frame is stepped between the two starts, so the first is still unanswered when the second
  // replaces it.
  game->StartGame(kUnknownPicture, false, false, false);
  ASSERT_TRUE(PumpUntilState(GameState::Idle, 2000));
  // Long enough for the first picture's answer to arrive, which must change neither the state nor
  // the phases.
  Pump(120);
  // Only the second start counts: its failure, and the first picture never opened.
  EXPECT_EQ(GameStatus::state, GameState::Idle);
  EXPECT_EQ(CountPhase(Phase::LoadImageDataFailed), 1);
  const LV_DrawMgr* paint = LV_DrawMgr::InstanceNotAutoCreate();
  // Both outcomes prove that nothing was opened: the paint manager was never created, or it exists
  // and holds no picture.
  EXPECT_TRUE(!paint || paint->CurrentState() == LV_DrawMgr::State::None);
}

TEST_F(GameManagerRun, RepaintDeletesTheSaveFirstAndStartsThePictureOnce) {
  GameManager* game = StartLoaded(PaintOptions());
  ASSERT_TRUE(game);
  const std::string save = PathDefine::GetPicSaveDataPath(kPicture);
  std::filesystem::create_directories(std::filesystem::path(save).parent_path());
  // The content is not a real save. What matters is that a file exists at the save path, so that
  // its deletion can be observed.
  std::ofstream(save) << "an old painting";
  ASSERT_TRUE(std::filesystem::exists(save));
  std::vector<bool> saveThereAtStart;
  // Looks at the disk at the very moment the load is announced. A check after the load would not
  // tell whether the delete came before it.
  connections.push_back(GameResponse::Paint::onPaintInitProcess.Connect([&](std::shared_ptr<PaintInitProcessArgs> a) {
    if (a->phase == Phase::LoadImageData) saveThereAtStart.push_back(std::filesystem::exists(save));
  }));
  RaiseEvent(UIAction::onClickRePaint, [](ClickRePaintArgs& a) { a.nameId = kPicture; });
  ASSERT_TRUE(PumpUntilState(GameState::Painting, 60000));
  // One false value means one start, with the save already gone. A second start would add a second
  // element.
  EXPECT_EQ(saveThereAtStart, std::vector<bool>{false});
}

TEST_F(GameManagerRun, RecoveryWaitsThenStartsFromLocalFilesAndForgetsTheLastPicture) {
  GameManager* game = StartLoaded(run.Options());
  ASSERT_TRUE(game);
  Listen();
  // Set beforehand so that the check for an empty value further down proves it was cleared.
  GlobalData::setLastPaintingPicNameID_OnQuit(std::string(kUnknownPicture));
  // Start-up has already recorded events, and those must not count as image starts.
  platform::EventRecorder::Get().Clear();
  // The unknown picture ends the recovery in a quick failure, so this test needs neither a screen
  // size nor paint workers.
  RaiseEvent(UIAction::onEnterGameByRecovery, [](EnterGameByRecoveryArgs& a) { a.picName = kUnknownPicture; });
  Pump(20);  // a third of a second of 1/60 s frames: still waiting
  EXPECT_TRUE(phases.empty());
  // With the 20 frames above, the start has to come after more than 20 frames and within about
  // 140.
  ASSERT_TRUE(run.PumpUntil([&] { return !phases.empty(); }, 120));
  Pump(3);
  EXPECT_EQ(phases, (std::vector<Phase>{Phase::LoadImageData, Phase::LoadImageDataFailed}));
  EXPECT_EQ(GameStatus::state, GameState::Idle);
  EXPECT_FALSE(GlobalData::lastPaintingPicNameID_OnQuit().has_value());
  int imageStarts = 0;
  // Searches each event's parameters as text, so the check does not depend on the event's name or
  // on which key holds the position.
  for (const platform::RecordedEvent& e : platform::EventRecorder::Get().Events())
    imageStarts += e.params.dump().find("work") != std::string::npos ? 1 : 0;
  EXPECT_GE(imageStarts, 1) << "the image-start analytics with the position \"work\"";
}

TEST_F(GameManagerRun, PausingTwiceRaisesThePauseCallbackTwiceButPausesOnce) {
  ASSERT_TRUE(StartLoaded(run.Options()));
  GameSystem* system = GameSystem::InstanceNotAutoCreate();
  ASSERT_TRUE(system);
  std::vector<bool> callbacks;
  int pauses = 0, resumes = 0;
  // The tokens are kept because these handlers refer to local variables and must be removed before
  // the test returns.
  const auto t1 = system->onApplicationPauseCallback.Add([&](bool p) { callbacks.push_back(p); });
  const auto t2 = system->onPauseGame.Add([&] { ++pauses; });
  const auto t3 = system->onResumeGame.Add([&] { ++resumes; });
  engine::Engine::SendPause(true);
  engine::Engine::SendPause(true);
  EXPECT_EQ(callbacks, (std::vector<bool>{true, true}));
  // The second report of the same value reaches the callback but is no change, so the pause count
  // stays at 1.
  EXPECT_EQ(pauses, 1);
  engine::Engine::SendPause(false);
  engine::Engine::SendPause(false);
  EXPECT_EQ(callbacks, (std::vector<bool>{true, true, false, false}));
  EXPECT_EQ(resumes, 1);
  // The game manager's own pause handling: the background time is taken, the foreground time renewed.
  GameManager* game = GameManager::InstanceNotAutoCreate();
  EXPECT_GE(game->becomeForegroundTime(), game->enterBackgroundTime());
  system->onApplicationPauseCallback.Remove(t1);
  system->onPauseGame.Remove(t2);
  system->onResumeGame.Remove(t3);
}

TEST_F(GameManagerRun, EveryHubSubscriptionGoesWithTheManager) {
  GameManager* game = StartLoaded(run.Options());
  ASSERT_TRUE(game);
  // Other parts of the app may listen to the same hubs, so the counts are compared with those from
  // before the removal, not with zero.
  const size_t enter = UIAction::onClickEnterGame.Count(), back = UIBridge::onRequestExitLoadingView.Count(),
               recovery = UIAction::onEnterGameByRecovery.Count(), exit = GameResponse::Paint::onExitPaint.Count();
  // The counts are unsigned: with no subscriber, enter - 1 would wrap round to a huge number.
  ASSERT_GE(enter, 1u);
  // Destroys at once, not at the end of the frame, so the counts can be compared on the next
  // lines.
  engine::DestroyImmediate(game->sceneObject());
  EXPECT_EQ(GameManager::InstanceNotAutoCreate(), nullptr);
  EXPECT_EQ(UIAction::onClickEnterGame.Count(), enter - 1);
  EXPECT_EQ(UIBridge::onRequestExitLoadingView.Count(), back - 1);
  EXPECT_EQ(UIAction::onEnterGameByRecovery.Count(), recovery - 1);
  EXPECT_EQ(GameResponse::Paint::onExitPaint.Count(), exit - 1);
  // A request after the manager is gone reaches nobody and breaks nothing.
  RaiseEvent(UIAction::onClickEnterGame, [](ClickEnterGameArgs& a) { a.nameId = kPicture; });
  Pump(2);
}

}  // namespace
