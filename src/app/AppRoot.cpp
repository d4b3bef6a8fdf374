#include "app/AppRoot.h"

#include "app/DevViewOption.h"
#include "app/StartLine.h"
#include "app_shell/UILogicController.h"
#include "ads_analytics/LowerLayerSeams.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <set>

#include "ads_analytics/ADMediation_SDK.h"
#include "ads_analytics/LVDesktop.h"
#include "ads_analytics/AdsAnalyticsModule.h"
#include "ads_analytics/AnalyticsDataSources.h"
#include "app/AppLeastForms.h"
#include "app/AlbumSettings.h"
#include "app/AppSeams.h"
#include "app/HostConfigFiles.h"
#include "app_shell/AppShellDataSources.h"
#include "app_shell/GameManager.h"
#include "app_shell/GlobalClockMgr.h"
#include "app_shell/SkeletonAnimLoadMgr.h"
#include "app_shell/ThirdSaveMgr.h"
#include "paint_ui/share/PicSaver.h"
#include "paint_ui/share/ShareManager.h"
#include "app/PackageLocation.h"
#include "framework/GameSystem.h"
#include "framework/GameUtil.h"
#include "content/catalogue/DynamicDataManager.h"
#include "content/configuration/ServerConfigHelper.h"
#include "engine/core/application.h"
#include "engine/core/build_info.h"
#include "engine/core/destroy.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/core/worker_thread.h"
#include "engine/engine_modules.h"
#include "engine/io/address_catalog.h"
#include "engine/io/roots.h"
#include "engine/net/curl_transport.h"
#include "engine/render/render_target.h"
#include "app_shell/JudgementClass.h"
#include "app_shell/windows/AppShellWindows.h"
#include "content/ContentModule.h"
#include "ads_analytics/VelmoSettingsFile.h"
#include "daily_story_events/DailyStoryEventsExposureViews.h"
#include "daily_story_events/DailyStoryEventsWindows.h"
#include "devtools/DevToolsStart.h"
#include "devtools/DevtoolsWindows.h"
#include "engine/core/build_info.h"
#include "engine/core/diagnostics.h"
#include "engine/window/desktop_host.h"
#include "framework/FrameworkModule.h"
#include "home/HomeWindows.h"
#include "paint/PaintModule.h"
#include "paint/processing/PaintProcessingSources.h"
#include "paint_ui/PaintUiWindows.h"
#include "paint_ui/PaintPopupSeams.h"
#include "paint_ui/PaintUiExposureViews.h"
#include "picture_room/PictureRoomWindows.h"
#include "ui/UiLook.h"
#include "ui/UIManager.h"
#include "ui/UiModule.h"
#include "ui/UiSeams.h"
#include "framework/SeamRegistry.h"
#include "paint/session/PaintSessionSeams.h"
#include "paint/processing/LV_ImgBlockSearcher.h"
#include "paint/processing/LV_TaskMgrHost.h"
#include "platform/ad_network.h"
#include "platform/ad_overlay.h"
#include "platform/event_recorder.h"
#include "platform/host_activity.h"
#include "platform/local_notifications.h"
#include "platform/photo_album.h"
#include "platform/url_opener.h"
#include "storage/DataFolderLock.h"

namespace {

// The address catalogue the content build writes into the package (resources/Addressables/catalog.json).
constexpr const char* kPackagedAddressCatalog = "Addressables/catalog";

AppRoot* g_current = nullptr;

std::set<int> LiveRootIds() {
  std::set<int> ids;
  for (engine::Scene* scene : engine::SceneManager::LoadedScenes())
    for (engine::SceneObject* root : scene->GetRootObjects()) ids.insert(root->InstanceId());
  return ids;
}

}  // namespace

AppRootOptions AppRootOptions::EngineOnly() {
  AppRootOptions o;
  o.withAds = o.withAdStartup = o.withScreens = false;
  o.withSaver = o.withSound = o.withData = o.withPaintWorkers = o.withAdOverlay = false;
  o.withPaintingClock = false;
  o.withWindowManager = false;
  o.withGameManager = false;
  o.connectSeams = false;
  o.quitHooksOnStop = false;
  o.logStartLine = false;
  o.replaceRunning = true;
  return o;
}

AppRoot* AppRoot::Current() { return g_current; }

AppRoot::~AppRoot() {
  if (m_Started) Stop();
}

bool AppRoot::Start(const AppRootOptions& options) {
  if (m_Started) {
    LOG_ERROR("AppRoot: this root is running already; Stop it first");
    return false;
  }
  if (g_current && !options.replaceRunning) {
    LOG_ERROR("AppRoot: another root is running; Stop it first");
    return false;
  }
  m_Options = options;
  const AppRootOptions& o = m_Options;

  // 1. Roots.
  if (!o.dataDir.empty()) engine::Roots::SetPrivateData(o.dataDir);
  m_DataDir = engine::Roots::PrivateData();
  std::error_code ec;
  std::filesystem::create_directories(m_DataDir, ec);
  if (ec) {
    const std::string why = "cannot create the data folder " + m_DataDir + ": " + ec.message();
    std::fprintf(stderr, "brimvale: %s\n", why.c_str());
    LOG_ERROR("AppRoot: " + why);
    return false;
  }
  if (o.lockDataFolder && !LockDataFolder()) return false;
  if (!o.tempDir.empty()) {
    std::filesystem::create_directories(o.tempDir, ec);
    engine::Roots::SetTemporary(o.tempDir);
  }
  const PackageChoice package = FindAppPackage(o.packageDir);
  m_PackageDir = package.dir;
  engine::Roots::SetPackage(m_PackageDir);
  g_current = this;
  m_Started = true;

  // 2. Host settings and clocks.
  if (o.applyHostSettings) o.applyHostSettings();
  if (o.fixedDelta > 0) StartManualRealClock(o.fixedDelta);

  // 3. Modules.
  engine::RegisterEngineModules();
  if (o.loopbackNetworkOnly) {
    engine::net::SetTransport(
        std::make_unique<engine::net::CurlTransport>(engine::net::CurlTransport::Options{.loopback_only = true}));
    m_SetTransport = true;
  }
  RegisterFrameworkModule();
  RegisterContentModule();
  RegisterPaintModule();
  if (o.withAds) RegisterAdsAnalyticsModule();
  RegisterUiModule();
  // Every road that paints takes the line art from the data layer's picture-texture cache.
  RegisterPaintProcessingSources();
  if (o.withScreens) {
    RegisterAppShellWindows();
    RegisterPaintUiWindows();
    RegisterHomeWindows();
    RegisterDailyStoryEventsWindows();
    RegisterPictureRoomWindows();
    RegisterDevtoolsWindows();
  }

  // 4. Records, engine, screen, ad settings.
  if (o.withAds) platform::EventRecorder::Get().SetDataFolder(m_DataDir);
  // The phone's local notifications are recorded in the data folder; a start from one is what the SDK manager and
  // the host report as the way the app was entered.
  platform::LocalNotifications::Get().SetDataFolder(m_DataDir);
  if (o.openedFromNotification) {
    platform::LocalNotifications::Get().MarkOpenedFromNotification();
    platform::HostActivity::Get().SetEnterType(0);
  }
  engine::EngineOptions engineOptions;
  engineOptions.data_dir = m_DataDir;
  engineOptions.package_dir = m_PackageDir;
  engineOptions.headless = o.headless;
  engineOptions.pace = o.pace;
  engine::Engine::Init(engineOptions);
  // The UI font and palette, in every road (the engine's start has just reset them).
  UiLook::Install();
  if (o.screenWidth > 0 && o.screenHeight > 0) engine::ScreenTarget::SetSize(o.screenWidth, o.screenHeight);
  // The packaged addressable entries (the animated pictures' skeletons, which only the screens show) and the album's
  // folder and answers; the engine's start has just emptied the catalogue.
  if (o.withScreens) (void)engine::AddressCatalog::RegisterPackaged(kPackagedAddressCatalog);
  ConfigurePhotoAlbum(o, m_DataDir);
  // Before anything reads the SDK manager: the first read would make the base one.
  if (o.withAds && o.withDesktopSdkManager) Step("desktop SDK manager", [] { SDK::LVDesktop::Install(); });
  if (o.withAds) {
    std::string adSettings = o.adSettings;
    if (adSettings.empty() && std::filesystem::exists(m_DataDir + "/ad_network.json"))
      adSettings = m_DataDir + "/ad_network.json";
    if (!adSettings.empty()) platform::AdNetwork::Get().Configure(platform::LoadAdNetworkSettings(adSettings));
  }
  // The recommendation bridge's credentials and addresses: empty unless the data folder holds its settings.
  if (o.withAds) {
    const std::string velmo = m_DataDir + "/recommender.json";
    VelmoPluginAndroid::Configure(std::filesystem::exists(velmo) ? LoadVelmoSettings(velmo)
                                                                 : VelmoPluginAndroid::Settings{});
  }
  if (o.logStartLine) AnnounceStart(o.verbose, o.runLine + " (package: " + package.why + ")");

  // 5. Seams: listed with their neutral values, then the ones the root owns.
  if (o.connectSeams) ListAppSeams(SeamRegistry::Get(), o);
  // The layers below the services report and read through them (hub listeners and installed sources, which a world
  // reset drops, so after the engine's start), in every road, the test world's too.
  ConnectServicesToLowerLayers();
  ConnectUiSeams();
  if (o.withScreens) {
    ConnectHomeSeams();
    // The cells and windows the exposure analytics counts in, each family its own.
    ConnectDailyStoryEventsExposureViews();
    ConnectPaintUiExposureViews();
  }
  if (o.connectSeams) ConnectRootSeams();

  // What the developer tools show of the app, and its normal quit (the window loop ends as on closing).
  engine::Diagnostics::SetIdentity({"Brimvale", "org.brimvale.app", "Brimvale", std::string(engine::BuildVersion())});
  engine::Diagnostics::SetQuitHandler([] { engine::DesktopHost::RequestQuit(); });
  if (o.withDevTools) BeginDevToolsLog();

  // 6. Singletons.
  DynamicDataManager::withEventList = o.withEventList;
  if (o.withWindowManager) Step("window manager", [] { UIManager::Instance(); });
  UILogicController::SetPaintWindow(o.paintWindow);
  if (o.withGameManager) {
    GameManager::Parts parts;
    parts.ads = o.withAds && o.withAdStartup;
    parts.saver = o.withSaver;
    parts.sound = o.withSound;
    parts.data = o.withData;
    parts.screens = o.withScreens;
    Step("game manager", [&parts] { GameManager::Start(parts); });
  }
  if (o.withPaintingClock) Step("painting clock", [] { GlobalClockMgr::Instance(); });
  if (o.withScreens) {
    Step("picture room", [] { StartPictureRoom(); });
    Step("skeleton loader", [] { SkeletonAnimLoadMgr::Instance(); });
    Step("album saver", [] { ThirdSaveMgr::Instance(); });
  }
  if (o.withPaintWorkers) {
    Step("paint task host", [] { LV_TaskMgrHost::Instance(); });
    Step("room finder", [] { LV_ImgBlockSearcher::Instance(); });
  }
  if (o.withAdOverlay) Step("ad overlay", [] { platform::AdOverlay::Create(); });
  if (o.withDevTools) Step("developer tools", [] { PlaceDevToolsObject(); });
  if (o.withDesktopLinks) {
    platform::EnableDesktopLinkLaunching();
    platform::EnableDesktopNotifications();
  }
  if (!o.serverConfigFile.empty()) (void)host_config::DeliverServerConfigFile(o.serverConfigFile);
  if (o.withAds && o.withAdStartup && !o.showAd.empty()) ShowOneAdWhenLoaded(o.showAd == "video");
  return true;
}

bool AppRoot::LockDataFolder() {
  const auto say = [](const std::string& line) { std::fprintf(stderr, "brimvale: %s\n", line.c_str()); };
  const double wait = m_Options.lockWaitSeconds;
  engine::FileLock::Attempt attempt =
      wait < 0 ? DataFolderLock::Take(m_DataDir)
               : DataFolderLock::TakeWaiting(m_DataDir, std::chrono::milliseconds(std::llround(wait * 1000)), say);
  const std::string why = DataFolderLock::Explain(m_DataDir, attempt);
  switch (attempt.status) {
    case engine::FileLock::Status::Taken: m_FolderLock = std::move(attempt.lock); return true;
    case engine::FileLock::Status::Busy:
      say(wait < 0 ? why + "; close it first or choose another --data-dir" : "gave up: " + why);
      return false;
    case engine::FileLock::Status::Failed:
      // A folder that cannot hold a lock (a file system without flock) still runs, unguarded.
      say("warning: " + why + "; running without the one-instance guard");
      return true;
  }
  return true;
}

void AppRoot::Step(const char* name, const std::function<void()>& make) {
  const std::set<int> before = LiveRootIds();
  make();
  for (engine::Scene* scene : engine::SceneManager::LoadedScenes())
    for (engine::SceneObject* root : scene->GetRootObjects())
      if (!before.count(root->InstanceId())) m_Made.push_back({name, engine::Handle<engine::SceneObject>(root)});
}

std::vector<std::string> AppRoot::stepsWithLiveObjects() const {
  std::vector<std::string> out;
  for (const Made& m : m_Made)
    if (m.object && (out.empty() || out.back() != m.step)) out.push_back(m.step);
  return out;
}

void AppRoot::ConnectRootSeams() {
  // The window host: the desktop player's window request is kept for the window (which opens at it, fitted to the
  // display) and becomes the screen size at once, so what the game system reads back is the window's.
  auto& host = GameSystem::Host::Get();
  host.apply = [this](const GameSystem::EngineParams& p) {
    // Later applies (a frame-rate change) repeat the same window; the screen then keeps the window's own size.
    if (p.windowWidth <= 0 || p.windowHeight <= 0 || m_WindowRequest == std::pair{p.windowWidth, p.windowHeight})
      return;
    m_WindowRequest = {p.windowWidth, p.windowHeight};
    engine::ScreenTarget::SetSize(p.windowWidth, p.windowHeight);
  };
  host.screenSize = [] { return std::pair<int, int>{engine::ScreenTarget::width(), engine::ScreenTarget::height()}; };
  host_config::UseRemoteConfigFile(m_DataDir, m_Options.remoteConfigFile);
  // Each owner connects its own seams.
  ConnectPaintSessionSeams();
  ConnectAnalyticsDataSources();
  JudgementClass::Sources::RegisterServerSwitches();
  ConnectAppShellDataSources();
  ShareManager::Connect();
  PicSaver::Connect();
  ConnectPaintPopupSeams();
  least_form::SetAll();
}

void AppRoot::StartManualRealClock(double delta) {
  engine::Time::SetFixedFrameDelta(delta);
  m_RealNs = std::make_shared<std::atomic<int64_t>>(0);
  std::shared_ptr<std::atomic<int64_t>> ns = m_RealNs;
  engine::Time::SetRealClock([ns] { return ns->load(); });
  const auto step = static_cast<int64_t>(std::llround(delta * 1e9));
  m_PhaseHandlers.push_back(
      engine::Engine::AddPhaseHandler(engine::FramePhase::PlatformEvents, [ns, step] { ns->fetch_add(step); }));
}

// Asks the mediation facade for one ad of the kind as soon as the facade has one loaded (quiet checks: no
// "can watch" analytics for the polling).
void AppRoot::ShowOneAdWhenLoaded(bool video) {
  auto shown = std::make_shared<bool>(false);
  m_PhaseHandlers.push_back(engine::Engine::AddPhaseHandler(engine::FramePhase::EndOfFrame, [video, shown] {
    ADMediation_SDK* facade = ADMediation_SDK::InstanceNotAutoCreate();
    if (*shown || !facade || !facade->isInit) return;
    if (video ? facade->IsCanPlayVideo(false) : facade->IsCanShowInterstitialAD(false))
      *shown = video ? facade->ShowRewardVideo() : facade->ShowInterstitialAD();
  }));
}

void AppRoot::DestroyInReverse() {
  for (auto it = m_Made.rbegin(); it != m_Made.rend(); ++it)
    if (engine::SceneObject* object = it->object.Get()) engine::DestroyImmediate(object);
  m_Made.clear();
}

void AppRoot::Stop() {
  if (!m_Started) return;
  bool canReset = true;
  if (engine::Engine::IsInitialised() && m_Options.quitHooksOnStop) {
    engine::Engine::Quit([this] { DestroyInReverse(); });
    // A worker that did not stop in its quit time is left to the process's end rather than waited for.
    canReset = engine::WorkerThread::LiveCount() == 0;
    if (!canReset) LOG_WARNING("AppRoot: a worker is still running at stop; the world is left as it is");
  } else {
    DestroyInReverse();
  }
  for (int id : m_PhaseHandlers) engine::Engine::RemovePhaseHandler(id);
  m_PhaseHandlers.clear();
  SeamRegistry::Get().RestoreAndClear();
  m_WindowRequest = {0, 0};
  if (canReset) engine::World::Reset();
  if (m_SetTransport) engine::net::SetTransport(nullptr);
  m_SetTransport = false;
  if (m_RealNs) {
    engine::Time::SetRealClock(nullptr);
    engine::Time::SetFixedFrameDelta(0);
    m_RealNs.reset();
  }
  if (m_Options.withAds) platform::EventRecorder::Get().SetDataFolder({});
  platform::PhotoAlbum::Get().Reset();  // saves in flight end here; no later start writes where this one did
  platform::LocalNotifications::Get().Reset();
  if (m_Options.openedFromNotification) platform::HostActivity::Get().SetEnterType(1);
  engine::Roots::Reset();
  m_Started = false;
  if (g_current == this) g_current = nullptr;
  m_FolderLock.reset();  // last: the quit saves above are written under it
}
