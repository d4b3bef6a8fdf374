/*
 * Passes ad requests down to the ad manager and ad events back up to the stored callbacks.
 * InitSDKManager has to run first: it stores the manager and, once that reports completion, sets
 * isInit and registers this object for its events. Each request then goes through Ready, and a
 * null result becomes false, an empty rectangle or no action. Events coming back run whichever
 * std::function is set at that moment, and an empty one is skipped.
 */
#include "ads_analytics/ADMediation_SDK.h"

#include "ads_analytics/AdTMgr.h"
#include "ads_analytics/EventMgr.h"
#include "ads_analytics/SDK_ThirdPart.h"
#include "engine/core/log.h"

// Returns true in every case, even without a manager; the real outcome arrives through onComplete.
bool ADMediation_SDK::InitSDKManager(std::function<void()> onComplete) {
  AdTMgr* mgr = AdTMgr::Instance();
  m_adMediation = mgr;
  if (mgr) {
    mgr->Initialize([onComplete](bool) {
      // Looked up again when the answer arrives, without creating a new facade if the old one has
      // gone.
      ADMediation_SDK* self = InstanceNotAutoCreate();
      if (!self) return;
      // Set before onComplete runs, so the caller can already ask for ads from inside it.
      self->isInit = true;
      if (onComplete) onComplete();
      if (self->m_adMediation) self->m_adMediation->RegisterCallBack(self);
    });
  }
  LOG_INFO("Init SDK_ThirdPart");
  SDK_ThirdPart::Init();
  LOG_INFO("Init SDK_ThirdPart end");
  return true;
}

// The stored pointer is compared with the live manager before use, so one left from a destroyed or
// replaced manager is not followed.
ISDKMediation* ADMediation_SDK::Ready() {
  if (!isInit || !m_adMediation) return nullptr;
  AdTMgr* mgr = AdTMgr::InstanceNotAutoCreate();
  if (!mgr || mgr != m_adMediation || !mgr->HasUnits()) return nullptr;
  return m_adMediation;
}

bool ADMediation_SDK::IsCanShowInterstitialAD(bool sendAnalytics) {
  ISDKMediation* m = Ready();
  if (!m) return false;
  bool can = m->IsCanShowInterstitialAD("");
  if (sendAnalytics) EventMgr::SendCanWatchInsert(can);
  return can;
}

bool ADMediation_SDK::ShowInterstitialAD() {
  ISDKMediation* m = Ready();
  if (!m) return false;
  // Sent before the attempt, so it counts requests, including those where the show then returns
  // false.
  EventMgr::SendWatchInsert();
  return m->ShowInterstitialAD("");
}

bool ADMediation_SDK::ShowOrHideBannerAD(bool flag) {
  ISDKMediation* m = Ready();
  return m && m->ShowOrHideBanner(flag);
}

bool ADMediation_SDK::IsCanPlayVideo(bool sendAnalytics) {
  ISDKMediation* m = Ready();
  if (!m) return false;
  bool can = m->IsCanPlayVideo("");
  if (sendAnalytics) EventMgr::SendCanWatchVideo(can);
  return can;
}

bool ADMediation_SDK::ShowRewardVideo() {
  ISDKMediation* m = Ready();
  if (!m) return false;
  EventMgr::SendWatchVideo();
  return m->ShowVideo("");
}

void ADMediation_SDK::ShowOrHideMrec(bool show) {
  if (ISDKMediation* m = Ready()) m->ShowOrHideMrec(show);
}

engine::Rect ADMediation_SDK::GetMrecRect() {
  ISDKMediation* m = Ready();
  return m ? m->GetMrecRect() : engine::Rect{};
}

bool ADMediation_SDK::IsMrecReady() {
  ISDKMediation* m = Ready();
  return m && m->IsMrecReady();
}

// Each step is copied before it runs: a step may replace the facade's steps for the next request.
void ADMediation_SDK::OnVideoDisplayed() {
  if (auto step = OnVideoDisplayed_) step();
}

void ADMediation_SDK::OnInterstitialDisplayed() {
  if (auto step = OnInterstitialDisplayed_) step();
}

void ADMediation_SDK::OnInterstitialDisplayFailed() {
  if (auto step = OnInterstitialDisplayFailed_) step();
}

void ADMediation_SDK::OnVideoFinished(bool success) {
  if (OnVideoFinished_) OnVideoFinished_(success);
}

void ADMediation_SDK::OnInterstitialFinished(bool success) {
  if (OnInterstitialFinished_) OnInterstitialFinished_(success);
}

void ADMediation_SDK::OnBannerClosed() {
  if (OnBanerClosed) OnBanerClosed();
}
