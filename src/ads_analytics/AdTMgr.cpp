/*
 * Starts the ad network and then shares requests out among four units: video, interstitial, banner
 * and native. Initialize subscribes to the network, whose Initialized event is posted to the main
 * thread, where OnInitSuccess fetches the units and reports completion. Until then the unit
 * pointers are null, and every request answers false, an empty rectangle or nothing.
 */
#include "ads_analytics/AdTMgr.h"

#include "ads_analytics/AdtUnits.h"
#include "engine/core/log.h"
#include "engine/core/main_thread_queue.h"
#include "framework/hubs/LorviResponse.h"
#include "platform/ad_network.h"

using platform::AdNetwork;

void AdTMgr::Initialize(std::function<void(bool)> onComplete) {
  onInitComplete = std::move(onComplete);
  m_consent = LorviResponse::OnGDRPChange.Connect([](bool consent) { AdNetwork::Get().SetHasUserConsent(consent); });
  // The rewarded subscription is used here only to hear of initialization; its other events are
  // ignored.
  m_initSubscription = AdNetwork::Get().Subscribe(platform::AdFormat::Rewarded, [](const platform::AdEvent& e) {
    if (e.kind != platform::AdEventKind::Initialized) return;
    engine::MainThreadQueue::Post([] {
      // The manager may be destroyed before the posted task runs, so it is looked up then and not
      // captured.
      if (AdTMgr* mgr = InstanceNotAutoCreate()) mgr->OnInitSuccess();
    });
    if (e.consent == platform::ConsentDialogState::Applies) LorviResponse::OnCheckShowGDPRWindow.Raise();
  });
  AdNetwork::Get().SetSdkKey(AdMediationSettings::Get().sdkKey);
  // Comes last, so that the key is set and an event raised during the call already finds its
  // subscriber.
  AdNetwork::Get().Initialize();
}

void AdTMgr::OnInitSuccess() {
  // A repeated success stops here, so onInitComplete is not told of success twice.
  if (HasUnits()) return;
  m_VideoImp = AdtVideo::Instance();
  m_InterstitialImp = AdtInterstitial::Instance();
  m_BannerImp = AdtBanner::Instance();
  m_MrecImp = AdtNative::Instance();
  // Done before onInitComplete, so a callback registered early is in place when the caller starts
  // asking for ads.
  if (m_pendingCallback) RegisterCallBack(m_pendingCallback);
  if (onInitComplete) onInitComplete(true);
  LOG_INFO("MyLog AdtInitListener.onSuccess()");
}

void AdTMgr::OnInitError(const std::string& error) {
  if (onInitComplete) onInitComplete(false);
  LOG_ERROR("init fail " + error);
}

void AdTMgr::onSuccess() {
  engine::MainThreadQueue::Post([] {
    if (AdTMgr* mgr = InstanceNotAutoCreate()) mgr->OnInitSuccess();
  });
}

void AdTMgr::onError(const std::string& message) {
  // The message is captured by value because the task runs after this call has returned.
  engine::MainThreadQueue::Post([message] {
    if (AdTMgr* mgr = InstanceNotAutoCreate()) mgr->OnInitError(message);
  });
}

void AdTMgr::OnDestroy() {
  SceneSingleton<AdTMgr>::OnDestroy();
  // Drops the consent connection made in Initialize, as the next line does for the network
  // subscription.
  m_consent = {};
  AdNetwork::Get().Unsubscribe(m_initSubscription);
}

bool AdTMgr::IsCanShowInterstitialAD(const std::string&) { return m_InterstitialImp && m_InterstitialImp->IsReady(); }
bool AdTMgr::ShowInterstitialAD(const std::string&) {
  return m_InterstitialImp && m_InterstitialImp->ShowInterstitial();
}
// True means only that the banner unit exists and was told, not that a banner is visible.
bool AdTMgr::ShowOrHideBanner(bool show) {
  if (!m_BannerImp) return false;
  if (show) m_BannerImp->Show();
  else m_BannerImp->Hide();
  return true;
}
bool AdTMgr::IsCanPlayVideo(const std::string&) { return m_VideoImp && m_VideoImp->IsReady(); }
bool AdTMgr::ShowVideo(const std::string&) { return m_VideoImp && m_VideoImp->ShowVideo(); }
void AdTMgr::ShowOrHideMrec(bool show) {
  if (!m_MrecImp) return;
  if (show) m_MrecImp->Show();
  else m_MrecImp->Hide();
}
engine::Rect AdTMgr::GetMrecRect() { return m_MrecImp ? m_MrecImp->GetRect() : engine::Rect{}; }
bool AdTMgr::IsMrecReady() { return m_MrecImp && m_MrecImp->IsReady(); }

// The callback is handed to the units when they exist; registered earlier, it is kept for them.
void AdTMgr::RegisterCallBack(ISDKMediatonCallBack* callback) {
  // Kept even when the units already exist. The manager does not own the callback.
  m_pendingCallback = callback;
  if (m_VideoImp) m_VideoImp->RegisterCallBack(callback);
  if (m_InterstitialImp) m_InterstitialImp->RegisterCallBack(callback);
  if (m_BannerImp) m_BannerImp->RegisterCallBack(callback);
  if (m_MrecImp) m_MrecImp->RegisterCallBack(callback);
}
