/*
 * Brings the app up in a fixed order, loads its data over several frames, and decides about an
 * interstitial when the app returns to the foreground. Start hands its parts to OnInit, which
 * creates the managers, connects the hub handlers and then starts the load routine. When the data
 * is done, AfterDataLoad begins the dynamic data, announces the finish and creates the remaining
 * managers. GameStatus::state goes from InitData to Idle along this path, and the picture handlers
 * take it on from there.
 */
#include "app_shell/GameManager.h"

#include "ads_analytics/ADMediation_SDK.h"
#include "ads_analytics/ExtraConfigManager.h"
#include "ads_analytics/GameAdEnableChecker.h"
#include "ads_analytics/LV_AdChecker.h"
#include "ads_analytics/LV_AdMgr.h"
#include "ads_analytics/LV_SDKMgrr.h"
#include "ads_analytics/StatisticsHelper.h"
#include "ads_analytics/UniqueEventMgr.h"
#include "ads_analytics/statistics.h"
#include "app_shell/GDPRController.h"
#include "app_shell/GameHelper.h"
#include "app_shell/GameSoundCtr.h"
#include "app_shell/MainListener.h"
#include "app_shell/MainListener_DZ.h"
#include "app_shell/NotificationMgr.h"
#include "app_shell/RedPointMgr.h"
#include "app_shell/UILogicController.h"
#include "content/catalogue/DataManager.h"
#include "content/catalogue/DataSaver.h"
#include "content/catalogue/DynamicDataManager.h"
#include "content/configuration/LV_ConfigCacheMgr.h"
#include "content/configuration/ServerConfig.h"
#include "content/configuration/ServerConfigHelper.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "framework/GameSystem.h"
#include "framework/GameVersion.h"
#include "framework/LVLoop.h"
#include "framework/LV_BtnControl.h"
#include "framework/STools.h"
#include "framework/hubs/GameResponse.h"
#include "framework/hubs/UIAction.h"
#include "framework/hubs/UIBridge.h"
#include "framework/hubs/UIEventAction.h"
#include "paint/processing/LV_ImgBlockSearcher.h"
#include "paint/session/LV_DrawMgr.h"

namespace {

// The parts the next created manager takes (set by Start around the creation).
GameManager::Parts g_nextParts;

float RealNow() { return static_cast<float>(engine::Time::Real()); }

// The app's state starts afresh with every world.
void RegisterStateReset() {
  // The flag keeps a second manager in the same process from registering the reset again.
  static bool registered = false;
  if (registered) return;
  registered = true;
  engine::World::AddStaticReset([] { GameStatus::state = GameState::InitData; });
}

}  // namespace

// Built on first use, so the composition root can fill the hooks in before a manager exists.
GameManager::Hooks& GameManager::Hooks::Get() {
  static Hooks hooks;
  return hooks;
}

// Instance() takes no arguments, so the parts wait in g_nextParts while OnInit copies them. They
// go back to the defaults afterwards, so a manager created later without Start gets the whole app
// and not the previous caller's choice.
GameManager* GameManager::Start(const Parts& parts) {
  g_nextParts = parts;
  GameManager* manager = Instance();
  g_nextParts = Parts{};
  return manager;
}

// The handlers are connected before the load starts, so a request raised during the load already
// reaches this object. The parts have to be copied before CreateManagers, which reads them.
void GameManager::OnInit() {
  RegisterStateReset();
  m_Parts = g_nextParts;
  m_BecomeForegroundTime = RealNow();
  STools::Init();
  // Before any other manager: worker threads started from here on can post to the main thread.
  LVLoop::Init();
  CreateManagers();
  SubscribeHandlers();
  if (m_Parts.data) LoadData([this] { AfterDataLoad(); });
}

// A step's name is recorded after its call returns, so the list gives the order of completion.
// Steps behind a part that is switched off leave no name. Moving a line here changes both the
// start-up order and that list.
void GameManager::CreateManagers() {
  const Parts& p = m_Parts;
  if (p.ads) {
    GameSystem::Instance();
    Record("GameSystem");
  }
  ServerConfig::Instance();
  Record("ServerConfig");
  if (p.ads) {
    GameAdEnableChecker::Instance();
    Record("GameAdEnableChecker");
    // The built-in defaults, the active-day count and the new-user flag, before anything reads them.
    ExtraConfigManager::Instance().Init();
    Record("ExtraConfigManager");
  }
  // Set before LoadData raises onDataInitStart, so the listener already knows whether to show the
  // window when the load begins.
  MainListener::Instance()->showsStartUpWindow = p.screens;
  Record("MainListener");
  MainListener_DZ::Instance();
  Record("MainListener_DZ");
  LV_ConfigCacheMgr::Instance();
  Record("LV_ConfigCacheMgr");
  if (p.data) {
    DataManager::Instance();
    Record("DataManager");
  }
  if (p.saver) {
    DataSaver::Instance();
    Record("DataSaver");
  }
  GDPRController::Instance();
  Record("GDPRController");
  if (p.ads) {
    if (SDK::LV_SDKMgrr* sdk = SDK::LV_SDKMgrr::Instance()) sdk->InitSDKManager();
    Record("LV_SDKMgrr.InitSDKManager");
    ADMediation_SDK::Instance()->InitSDKManager([] {});
    Record("ADMediation_SDK.InitSDKManager");
    LV_AdMgr::Instance();
    Record("LV_AdMgr");
    LV_AdChecker::Instance();
    Record("LV_AdChecker");
  }
  GameVersion::Init();
  Record("GameVersion");
  GameHelper::ClearTempCacheFile();
  Record("GameHelper.ClearTempCacheFile");
  // The hook may be empty, in which case the step is still recorded although nothing was
  // initialised.
  if (Hooks::Get().initShareManager) Hooks::Get().initShareManager();
  Record("ShareManager");
  if (p.ads) {
    statistics::Instance();
    Record("statistics");
  }
  if (p.sound) {
    GameSoundCtr::Instance();
    Record("GameSoundCtr");
  }
  UILogicController::Instance();
  Record("UILogicController");
}

void GameManager::SubscribeHandlers() {
  // Wraps a member function as a hub handler: an event raised with null args is dropped, so the
  // handlers can take a reference. The connection is stored in m_Connections, which OnDestroy
  // clears, because the lambda holds a raw this.
  auto add = [this](auto& event, auto handler) {
    m_Connections.push_back(event.Connect([this, handler](auto args) {
      if (args) (this->*handler)(*args);
    }));
  };
  add(UIAction::onClickEnterGame, &GameManager::OnClickEnterGame);
  add(UIAction::onClickRePaint, &GameManager::OnClickRePaint);
  add(UIAction::onClickDeleteMyPaint, &GameManager::OnClickDeleteMyPaint);
  add(UIAction::onDetailViewShow, &GameManager::OnDetailViewShow);
  add(UIAction::onClickBottomMenue, &GameManager::OnClickBottomMenue);
  add(UIBridge::onRequestExitLoadingView, &GameManager::OnRequestExitLoadingView);
  add(UIAction::OnClickFbActivityItem, &GameManager::OnClickFbActivityItem);
  add(UIAction::onRemoveMarkEvent, &GameManager::OnRemoveMarkEvent);
  add(UIAction::onEnterGameByRecovery, &GameManager::OnEnterGameByRecovery);
  // Connected directly because it needs no args. It looks up an existing GameSystem without
  // creating one, so in a start without that system the button does nothing.
  m_Connections.push_back(UIAction::onApplicationQuitBtnClick.Connect([](auto) {
    if (GameSystem* system = GameSystem::InstanceNotAutoCreate()) system->QuitGame();
  }));
  add(UIEventAction::onActivityPictureEnter, &GameManager::OnActivityPictureEnter);
  // Counterpart of the Painting state set in OnImageDataFinish: leaving the picture brings the app
  // back to Idle.
  m_Connections.push_back(GameResponse::Paint::onExitPaint.Connect([](auto) { SetState(GameState::Idle); }));
  // Dropped with the manager too: a handler must not outlive the object it reaches.
  if (SDK::LV_SDKMgrr* sdk = SDK::LV_SDKMgrr::Existing())
    m_Connections.push_back(sdk->onApplicationReceiveMemoryWarning.Connect(
        [] { LOG_WARNING("GameManager: the platform reports that memory is low"); }));
  Record("hub subscriptions");
}

// The callback is moved into the routine's own by-value parameter, so it outlives this call while
// the routine waits across frames.
void GameManager::LoadData(std::function<void()> onFinish) { StartRoutine(_LoadData(std::move(onFinish))); }

// Raises the start event, gives its subscribers a frame, then starts the load and polls isDone()
// once a frame. If the manager is missing or replaced meanwhile, the routine ends without calling
// onFinish, so AfterDataLoad does not run and the state stays InitData.
engine::Routine GameManager::_LoadData(std::function<void()> onFinish) {
  SetState(GameState::InitData);
  RaiseEvent(GameResponse::Common::onDataInitStart);
  co_yield engine::NextFrame{};
  DataManager* data = DataManager::Instance();
  if (!data) co_return;
  data->LoadData([](float progress) {
    // The args are built only when somebody listens, since progress can be reported often.
    if (GameResponse::Load::onInitDataLoadProgress.HasHandlers())
      GameResponse::Load::onInitDataLoadProgress.Raise(InitDataLoadProgressArgs{progress});
  });
  while (!data->isDone()) {
    co_yield engine::NextFrame{};
    // The data manager went away with its world: the load never finishes.
    if (DataManager::InstanceNotAutoCreate() != data) co_return;
  }
  co_yield engine::NextFrame{};
  if (onFinish) onFinish();
}

// The dynamic load has to be started here: the link routine that FinishDataLoad starts looks for
// an existing DynamicDataManager and waits until its event data is done.
void GameManager::AfterDataLoad() {
  if (DynamicDataManager* dynamic = DynamicDataManager::Instance()) dynamic->LoadData(nullptr);
  Record("DynamicDataManager.LoadData");
  FinishDataLoad();
  LV_BtnControl::Instance();
  Record("LV_BtnControl");
  RedPointMgr::Instance();
  Record("RedPointMgr");
  if (m_Parts.ads) {
    UniqueEventMgr::Instance();
    Record("UniqueEventMgr");
  }
  NotificationMgr::Instance();
  Record("NotificationMgr");
}

void GameManager::FinishDataLoad() {
  // Idle first: the subscribers of the finish may start a picture at once.
  SetState(GameState::Idle);
  RaiseEvent(GameResponse::Common::onDataInitFinish);
  engine::WriteLog(engine::LogType::Log, "finish data load");
  // Set after the finish event, so a subscriber that asks isDataLoadFinished() from inside its
  // handler still gets false.
  m_DataLoadFinished = true;
  Record("FinishDataLoad");
  if (m_Parts.ads) {
    SDK::LV_SDKMgrr* sdk = SDK::LV_SDKMgrr::Instance();
    // Enter type 0 is reported as push; any other value, or no SDK manager, is reported as app.
    const bool fromPush = sdk && sdk->GetEnterType() == 0;
    StatisticsHelper::Send_Enter(fromPush ? StatisticsHelper::EnterType::push : StatisticsHelper::EnterType::app);
  }
  StartRoutine(__CheckFBAppOpenURLParam());
}

void GameManager::OnDestroy() {
  SceneSingleton<GameManager>::OnDestroy();
  *m_Alive = false;
  // Drops the hub handlers, which hold a raw this, before the object goes.
  m_Connections.clear();
  if (LV_ImgBlockSearcher* finder = LV_ImgBlockSearcher::InstanceNotAutoCreate()) finder->OnGameQuit();
}

// Pausing reports the whole seconds spent in the foreground: foreground since 10.0 and paused at
// 75.5 sends 65. Resuming restarts that count and then passes a row of conditions, each of which
// can end the method without an ad.
void GameManager::OnApplicationPause(bool paused) {
  const float now = RealNow();
  if (paused) {
    m_EnterBackgroundTime = now;
    if (m_Parts.ads) StatisticsHelper::Send_ApplicationPause(static_cast<int64_t>(now - m_BecomeForegroundTime));
    return;
  }
  m_BecomeForegroundTime = now;
  if (!m_Parts.ads) return;
  LV_DrawMgr* paint = LV_DrawMgr::InstanceNotAutoCreate();
  const bool paintingNow = paint && paint->CurrentState() == LV_DrawMgr::State::Ready;
  if (!ServerConfigHelper::GetEnterForegroundInterstitial_MainSwitch()) return;
  // Coming back from an ad also arrives here as a resume; without this line one ad could lead
  // straight to another.
  if (LV_AdMgr::IsBackFromVideoAD() || LV_AdMgr::IsBackFromInterstitialAD()) return;
  GameAdEnableChecker* checker = GameAdEnableChecker::InstanceNotAutoCreate();
  if (!checker) return;
  // Takes the seconds spent away: paused at 100 and resumed at 130 gives 30.
  const BackAdShowCondition condition = checker->CheckPlayAD_OnBackToApp(now - m_EnterBackgroundTime);
  // While a picture is open, canShow alone is not enough and showDirectly must be set too; with no
  // picture open, canShow decides.
  if (condition.canShow && (!paintingNow || condition.showDirectly)) LV_AdMgr::ShowInterstitialAD_OpenAD(nullptr);
}
