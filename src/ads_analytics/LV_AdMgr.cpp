/*
 * Turns a screen's wish for an ad into a mediation call and exactly one true or false answer. A
 * request passes the installed predicate first, then for videos the token balance, then the check
 * that no such ad is already up, and last the network. Handlers set on the mediation facade count
 * the ad once it is really displayed. A video is answered by the facade's finish handler, an
 * interstitial by the app's resume in OnPause or by the one-second timeout in Update. The state in
 * between is static, so OnInit registers ResetStatics with the world to clear it.
 */
#include "ads_analytics/LV_AdMgr.h"

#include "ads_analytics/ADMediation_SDK.h"
#include "ads_analytics/GameAdEnableChecker.h"
#include "framework/GameSystem.h"
#include "content/catalogue/DataManager.h"
#include "content/agents/LoadedPlayerSave.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "framework/hubs/GameResponse.h"
#include "content/agents/LV_PlayerConfigAgent.h"

namespace {

// The ad rewards and counters live in the player save: nothing to read or count into before it is loaded.
LV_PlayerConfigAgent* PlayerAgent() { return LoadedPlayerSave(); }

// A predicate that was never installed allows the ad, so clearing the predicates lifts the
// restrictions.
bool Allowed(const LV_AdMgr::Predicate& p) { return !p || p(); }

// Every request ends with exactly one answer: later calls of the wrapper do nothing.
LV_AdMgr::Callback Once(LV_AdMgr::Callback cb) {
  // The flag sits behind a shared pointer because copying a std::function copies its captures;
  // with a plain bool each copy could answer once.
  auto done = std::make_shared<bool>(false);
  return [cb = std::move(cb), done](bool ok) {
    if (*done) return;
    *done = true;
    // The flag is already set here, so a callback that leads back into this wrapper is not run a
    // second time.
    if (cb) cb(ok);
  };
}

void Answer(const LV_AdMgr::Callback& cb, bool ok) {
  if (cb) cb(ok);
}

float RealNow() { return static_cast<float>(engine::Time::Real()); }

}  // namespace

// Each function looks the agent up when called instead of holding a pointer, so the wallet can be
// built before the save is loaded. Until then the token balance reads 0 and writes are dropped.
AdPlayerWallet AdPlayerWallet::PlayerSave() {
  AdPlayerWallet w;
  w.getAdToken = [] {
    LV_PlayerConfigAgent* a = PlayerAgent();
    return a ? a->AdToken() : 0;
  };
  w.setAdToken = [](int v) {
    if (LV_PlayerConfigAgent* a = PlayerAgent()) a->AdToken(v);
  };
  w.addFinishedVideo = [] {
    if (LV_PlayerConfigAgent* a = PlayerAgent()) a->AddAttribute(PlayerAttribute::finishedVideoNum);
  };
  w.addFinishedInterstitial = [] {
    if (LV_PlayerConfigAgent* a = PlayerAgent()) a->AddAttribute(PlayerAttribute::finishedCpNum);
  };
  w.addWatchVideoCount = [] {
    if (LV_PlayerConfigAgent* a = PlayerAgent()) a->WatchVideoCount(a->WatchVideoCount() + 1);
  };
  // The notice window comes with the notice helper; until then the tip is a log line.
  w.showUseAdTokenTip = [] { LOG_INFO("Ad token used in place of a video"); };
  return w;
}

AdPlayerWallet& AdPlayerWallet::Get() {
  // Built on first use and handed out by mutable reference, which is what lets ResetStatics or a
  // test replace the functions in place.
  static AdPlayerWallet wallet = PlayerSave();
  return wallet;
}

void LV_AdMgr::ResetStatics() {
  isWatchingAdPause = false;
  CheckInterval = 3.0f;
  m_IsIn_AdvertisementVideo = m_IsIn_InterstitialAD = false;
  m_LastBackTime_FromInterstitialAD = m_LastBackTime_FromVideoAD = 0;
  m_OnInterstitialADFinish = nullptr;
  LastReturnType = ReturnType::None;
  m_StartCheck = false;
  m_Timer = 0;
  m_IsPause = false;
  // A value of zero or less switches the cooldown off, because both OnPause and Update test for
  // more than 0.
  CooldownTime_Video = -1;
  m_IsVideoInCooldown = false;
  m_VideoCooldownTimer = 0;
  m_VideoSwitch = true;
  allowShowVideoADFunc = allowShowInterstitialADFunc = allowShowBannerADFunc = nullptr;
  AdPlayerWallet::Get() = AdPlayerWallet::PlayerSave();
}

void LV_AdMgr::OnInit() {
  // OnInit runs for each new manager, but the world needs the reset function only once per
  // process.
  static bool resetRegistered = false;
  if (!resetRegistered) {
    resetRegistered = true;
    engine::World::AddStaticReset(&LV_AdMgr::ResetStatics);
  }
  if (GameSystem* gs = GameSystem::Instance()) {
    // The handler looks the manager up at each event instead of capturing this, so it holds no
    // pointer that could outlive the component.
    m_pauseToken = gs->onApplicationPauseCallback.Add([](bool paused) {
      if (LV_AdMgr* m = InstanceNotAutoCreate()) m->OnPause(paused);
    });
    m_pauseSubscribed = true;
  }
}

void LV_AdMgr::OnDestroy() {
  SceneSingleton<LV_AdMgr>::OnDestroy();
  // The predicates are static and would outlive this object together with whatever they captured.
  // Until new ones are installed, Allowed answers true.
  allowShowVideoADFunc = allowShowInterstitialADFunc = allowShowBannerADFunc = nullptr;
  // Only while the game system still exists: when it went first (it was made first), its event went with it.
  GameSystem* gs = GameSystem::InstanceNotAutoCreate();
  if (m_pauseSubscribed && gs) gs->onApplicationPauseCallback.Remove(m_pauseToken);
  m_pauseSubscribed = false;
}

// ---- rewarded video -------------------------------------------------------------------------------------------

bool LV_AdMgr::CanWatchVideoAD() { return CanWatchVideoAD("null") || AdPlayerWallet::Get().getAdToken() > 0; }

bool LV_AdMgr::CanWatchVideoAD(const std::string& param) {
  (void)param;
  // The predicate and the cooldown come first, so the facade is not asked about a video that would
  // be withheld anyway.
  if (!Allowed(allowShowVideoADFunc) || m_IsVideoInCooldown) return false;
  return ADMediation_SDK::Instance()->IsCanPlayVideo(true);
}

bool LV_AdMgr::CanWatchVideoADQuiet(const std::string&) {
  if (!Allowed(allowShowVideoADFunc) || m_IsVideoInCooldown) return false;
  return ADMediation_SDK::Instance()->IsCanPlayVideo(false);
}

bool LV_AdMgr::CanWatchVideoADQuiet() { return CanWatchVideoADQuiet("null") || AdPlayerWallet::Get().getAdToken() > 0; }

void LV_AdMgr::WatchVideoAD(const std::string& param, Callback onFinish) {
  (void)param;
  if (!Allowed(allowShowVideoADFunc)) return Answer(onFinish, false);
  AdPlayerWallet& wallet = AdPlayerWallet::Get();
  // Tokens are looked at before the network and before the check for a running video. With 3
  // tokens the balance becomes 2 and the caller gets true without any video being shown.
  int tokens = wallet.getAdToken();
  if (tokens > 0) {
    // One token pays for exactly one reward: one balance change, one answer.
    wallet.setAdToken(tokens - 1);
    wallet.showUseAdTokenTip();
    return Answer(onFinish, true);
  }
  if (m_IsIn_AdvertisementVideo) {
    LOG_WARNING("A rewarded video is already up; the request is refused");
    return Answer(onFinish, false);
  }
  ADMediation_SDK* sdk = ADMediation_SDK::Instance();
  // onFinish is empty after this move; from here on the caller can be reached only through answer.
  Callback answer = Once(std::move(onFinish));
  // Only a video the network really put up is counted as watched and marks the coming pause as the ad's; the
  // request alone changes nothing, since the network may still fail to display it.
  auto displayed = std::make_shared<bool>(false);
  sdk->OnVideoDisplayed_ = [displayed] {
    // A repeated display report must not count the same video twice.
    if (*displayed) return;
    *displayed = true;
    AdPlayerWallet& w = AdPlayerWallet::Get();
    w.addFinishedVideo();
    if (GameResponse::Common::OnWatchingVideoAd.HasHandlers()) GameResponse::Common::OnWatchingVideoAd.Raise();
    isWatchingAdPause = true;
    w.addWatchVideoCount();
  };
  // A video that ends without ever pausing the app (failed to display) leaves no mark for the next resume.
  sdk->OnVideoFinished_ = [answer, displayed](bool ok) {
    // Removing the display handler keeps a late display report from counting a video that has
    // already ended.
    if (ADMediation_SDK* facade = ADMediation_SDK::InstanceNotAutoCreate()) facade->OnVideoDisplayed_ = nullptr;
    // If the app is still paused, the flag must stay set: the coming resume needs it to take the
    // video branch in OnPause, which stamps the return time and starts the cooldown.
    if (!m_IsPause) m_IsIn_AdvertisementVideo = false;
    if (!*displayed) isWatchingAdPause = false;
    answer(ok);
  };
  // When the facade refuses, both handlers are taken off before answering, so that no later event
  // reaches this failed request.
  if (!sdk->ShowRewardVideo()) {
    sdk->OnVideoFinished_ = nullptr;
    sdk->OnVideoDisplayed_ = nullptr;
    return answer(false);
  }
  m_IsIn_AdvertisementVideo = true;
}

// ---- interstitial ---------------------------------------------------------------------------------------------

bool LV_AdMgr::CanShowInterstitialAD(const std::string&) {
  if (!Allowed(allowShowInterstitialADFunc)) return false;
  return ADMediation_SDK::Instance()->IsCanShowInterstitialAD(true);
}

bool LV_AdMgr::CanShowInterstitialADQuiet(const std::string&) {
  if (!Allowed(allowShowInterstitialADFunc)) return false;
  return ADMediation_SDK::Instance()->IsCanShowInterstitialAD(false);
}

void LV_AdMgr::ShowInterstitialAD(Callback onFinish) {
  // This overload restarts the checker's insert clock on each request, even if the ad is then
  // refused, and leaves the checker alone if it does not exist yet.
  if (GameAdEnableChecker* c = GameAdEnableChecker::InstanceNotAutoCreate()) c->m_InsertClock = 0;
  ShowInterstitialAD("null", 0, 0, std::move(onFinish));
}

void LV_AdMgr::ShowInterstitialAD(const std::string&, int, int, Callback onFinish) {
  if (!Allowed(allowShowInterstitialADFunc)) return Answer(onFinish, false);
  if (m_IsIn_InterstitialAD) {
    LOG_INFO("插屏广告正在播放中");
    return Answer(onFinish, false);
  }
  ADMediation_SDK* sdk = ADMediation_SDK::Instance();
  // As for the video: counted and marked only when the network reports it up; a display failure clears the mark.
  // The answer still comes from the resume, or from the start check when no pause follows.
  auto displayed = std::make_shared<bool>(false);
  sdk->OnInterstitialDisplayed_ = [displayed] {
    if (*displayed) return;
    *displayed = true;
    isWatchingAdPause = true;
    AdPlayerWallet::Get().addFinishedInterstitial();
  };
  sdk->OnInterstitialDisplayFailed_ = [displayed] {
    if (!*displayed) isWatchingAdPause = false;
  };
  // On refusal onFinish has not been moved yet, so it can be answered directly without the Once
  // wrapper.
  if (!sdk->ShowInterstitialAD()) {
    sdk->OnInterstitialDisplayed_ = nullptr;
    sdk->OnInterstitialDisplayFailed_ = nullptr;
    return Answer(onFinish, false);
  }
  // Arms the start check: either a pause arrives and OnPause disarms it, or Update gives up after
  // one second.
  m_StartCheck = true;
  m_Timer = 0;
  m_OnInterstitialADFinish = Once(std::move(onFinish));
  m_IsIn_InterstitialAD = true;
}

// ---- banner and medium rectangle ------------------------------------------------------------------------------

bool LV_AdMgr::CanShowBannerAD() { return Allowed(allowShowBannerADFunc); }

void LV_AdMgr::ShowOrHideBannerAD(bool active) {
  // Only showing is gated; hiding goes through whatever the predicate says, so a banner can still
  // be removed after permission is withdrawn.
  if (active && !CanShowBannerAD()) return;
  ADMediation_SDK::Instance()->ShowOrHideBannerAD(active);
  LOG_INFO(std::string("try ") + (active ? "显示" : "关闭") + "Banner广告");
}

void LV_AdMgr::ShowOrHideMrec(bool show) { ADMediation_SDK::Instance()->ShowOrHideMrec(show); }
engine::Rect LV_AdMgr::GetMrecRect() { return ADMediation_SDK::Instance()->GetMrecRect(); }
bool LV_AdMgr::IsMrecReady() { return ADMediation_SDK::Instance()->IsMrecReady(); }

// ---- pause, resume and the per-frame checks -------------------------------------------------------------------

void LV_AdMgr::OnPause(bool paused) {
  // Stored before anything else because the video finish handler and Update both read it to tell
  // whether the app is still covered.
  m_IsPause = paused;
  if (paused) {
    // A pause while the check is armed is taken as the interstitial covering the app. The timeout
    // is called off and the answer now waits for the resume.
    if (m_StartCheck) {
      m_StartCheck = false;
      m_Timer = 0;
      LOG_INFO("检测到插屏广告!");
    }
    return;
  }
  if (m_IsIn_AdvertisementVideo) {
    m_IsIn_AdvertisementVideo = false;
    LastReturnType = ReturnType::Video;
    m_LastBackTime_FromVideoAD = RealNow();
    if (CooldownTime_Video > 0) {
      // The cooldown flag is set before the state check, so the quiet video query already answers
      // false when it is consulted.
      m_IsVideoInCooldown = true;
      m_VideoCooldownTimer = 0;
      CheckVideoStateNow();
    }
  } else if (m_IsIn_InterstitialAD) {
    // The callback is moved out and the state cleared before it is called, so it may request
    // another interstitial at once without being refused or having its new callback wiped.
    Callback cb = std::move(m_OnInterstitialADFinish);
    m_OnInterstitialADFinish = nullptr;
    m_IsIn_InterstitialAD = false;
    LastReturnType = ReturnType::InterstitialAD;
    m_LastBackTime_FromInterstitialAD = RealNow();
    Answer(cb, true);
  } else {
    LastReturnType = ReturnType::None;
  }
}

void LV_AdMgr::Update() {
  float dt = static_cast<float>(engine::Time::Delta());
  if (m_StartCheck) {
    m_Timer += dt;
    // With frames of 0.25 s the fourth one reaches 1.0 and the request is answered false. A paused
    // app is left to OnPause.
    if (m_Timer >= 1.0f && !m_IsPause) {
      m_IsIn_InterstitialAD = false;
      m_StartCheck = false;
      m_Timer = 0;
      LOG_WARNING("插屏广告没有播放出来!");
      Callback cb = std::move(m_OnInterstitialADFinish);
      m_OnInterstitialADFinish = nullptr;
      Answer(cb, false);
    }
  }
  if (m_IsVideoInCooldown && CooldownTime_Video > 0) {
    m_VideoCooldownTimer += dt;
    // With a cooldown of 30 s and frames of 0.5 s this holds on the 60th frame. The flag is
    // cleared before the check so that the query sees the video as available again.
    if (m_VideoCooldownTimer >= CooldownTime_Video) {
      m_IsVideoInCooldown = false;
      m_VideoCooldownTimer = 0;
      CheckVideoStateNow();
    }
  }
}

// True while the interstitial is up and for under two seconds after its resume: back at 100.0, it
// holds at 101.5 and no longer at 102.0. A later resume without an ad sets the type to None and
// ends the window early.
bool LV_AdMgr::IsBackFromInterstitialAD() {
  return m_IsIn_InterstitialAD ||
         (LastReturnType == ReturnType::InterstitialAD && RealNow() - m_LastBackTime_FromInterstitialAD < 2.0f);
}

bool LV_AdMgr::IsBackFromVideoAD() {
  return m_IsIn_AdvertisementVideo ||
         (LastReturnType == ReturnType::Video && RealNow() - m_LastBackTime_FromVideoAD < 2.0f);
}

// ---- availability listeners -----------------------------------------------------------------------------------

bool LV_AdMgr::CheckVideoStateNow() {
  // The manager's checker is used when there is one; otherwise the plain quiet query gives the
  // answer without it.
  if (LV_AdMgr* m = Instance()) return m->stateChecker().CheckVideo(false, "null");
  return CanWatchVideoADQuiet("null");
}
bool LV_AdMgr::CheckInterstitialADStateNow() {
  if (LV_AdMgr* m = Instance()) return m->stateChecker().CheckInterstitialAD(false, "null");
  return CanShowInterstitialADQuiet("null");
}
bool LV_AdMgr::CheckBannerADStateNow() {
  if (LV_AdMgr* m = Instance()) return m->stateChecker().CheckBannerAD(false, "null");
  return CanShowBannerAD();
}

void LV_AdMgr::AddVideoStateChangedListener(const std::string& key, const void* owner, LV_ADStateImp::Handler h) {
  if (LV_AdMgr* m = Instance()) m->stateChecker().AddVideoListener(key, owner, std::move(h));
}
void LV_AdMgr::RemoveVideoStateChangedListener(const std::string& key, const void* owner) {
  // Removal uses only an existing manager, so a listener unregistering during teardown does not
  // bring a new one to life.
  if (LV_AdMgr* m = InstanceNotAutoCreate()) m->stateChecker().RemoveVideoListener(key, owner);
}
void LV_AdMgr::AddInterstitialADChangedListener(const std::string& key, const void* owner, LV_ADStateImp::Handler h) {
  if (LV_AdMgr* m = Instance()) m->stateChecker().AddInterstitialADListener(key, owner, std::move(h));
}
void LV_AdMgr::RemoveInterstitialADChangedListener(const std::string& key, const void* owner) {
  if (LV_AdMgr* m = InstanceNotAutoCreate()) m->stateChecker().RemoveInterstitialADListener(key, owner);
}
void LV_AdMgr::AddBannerADChangedListener(const std::string& key, const void* owner, LV_ADStateImp::Handler h) {
  if (LV_AdMgr* m = Instance()) m->stateChecker().AddBannerADListener(key, owner, std::move(h));
}
void LV_AdMgr::RemoveBannerADChangedListener(const std::string& key, const void* owner) {
  if (LV_AdMgr* m = InstanceNotAutoCreate()) m->stateChecker().RemoveBannerADListener(key, owner);
}
