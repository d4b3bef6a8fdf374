/*
 * Drives the four ad formats through the ad network. A unit copies its id from the settings,
 * subscribes to its format and asks for a first load; from then on the network's events move its
 * flags through OnEvent. Analytics, callbacks and reloads are queued for the main thread, and a
 * failed load comes back to LoadAd through a delayed call, except for the banner. The queued steps
 * and timers hold no pointer to a unit but look it up when they run. The settings that supply the
 * ids are checked at the end.
 */
#include "ads_analytics/AdtUnits.h"

#include <algorithm>
#include <cctype>

#include "ads_analytics/EventMgr.h"
#include "engine/core/log.h"
#include "engine/core/main_thread_queue.h"
#include "engine/tween/tween.h"
#include "framework/hubs/LorviResponse.h"

using platform::AdEvent;
using platform::AdEventKind;
using platform::AdFormat;
using platform::AdNetwork;

// Doubles by shifting: attempt 1 waits 2 seconds, attempt 3 waits 8, and attempt 6 or later stays
// at 64. The clamp also keeps the shift count in range, since a negative or very large shift is
// undefined.
float AdRetryDelaySeconds(int retryAttempt) { return static_cast<float>(1 << std::clamp(retryAttempt, 0, 6)); }

namespace {

// Posted steps look the unit up again: a unit dropped meanwhile (tests) is simply not reached.
template <class T, class F>
void PostTo(F step) {
  engine::MainThreadQueue::Post([step] {
    if (T* unit = T::InstanceNotAutoCreate()) step(*unit);
  });
}

template <class T>
void RetryLater(int retryAttempt) {
  // If another load is already under way when the timer fires, LoadAd returns early, so a late
  // retry does not double the request.
  engine::TweenManager::delayed_call(AdRetryDelaySeconds(retryAttempt), [] {
    if (T* unit = T::InstanceNotAutoCreate()) unit->LoadAd();
  });
}

}  // namespace

// ---- rewarded video -------------------------------------------------------------------------------------------

void AdtVideo::OnInit() {
  unitID = AdMediationSettings::Get().rewardedUnitId;
  // The id is set and the subscription made before LoadAd, because OnEvent drops events whose id
  // differs and a result arriving during the load call would otherwise be missed.
  m_subscription = AdNetwork::Get().Subscribe(AdFormat::Rewarded, [](const AdEvent& e) {
    if (AdtVideo* v = InstanceNotAutoCreate()) v->OnEvent(e);
  });
  LoadAd();
}

AdtVideo::~AdtVideo() { AdNetwork::Get().Unsubscribe(m_subscription); }

void AdtVideo::LoadAd() {
  // One request at a time: the flag stays up until Loaded or LoadFailed clears it, and calls in
  // between do nothing.
  if (isLoading) return;
  isLoading = true;
  AdNetwork::Get().Load(AdFormat::Rewarded, unitID);
}

// Asks the network directly; the videoAvailable flag plays no part in the answer.
bool AdtVideo::IsReady() { return AdNetwork::Get().IsReady(AdFormat::Rewarded, unitID); }

// The impression is counted when the network reports the video up, not at the request: a video the network
// cannot show was never seen.
bool AdtVideo::ShowVideo() {
  // The true returned below means only that the request was passed on. Whether the video came up
  // is learnt later, from Displayed or DisplayFailed.
  videoAvailable = false;
  AdNetwork::Get().Show(AdFormat::Rewarded, unitID);
  return true;
}

void AdtVideo::OnEvent(const AdEvent& e) {
  if (e.unitId != unitID) return;
  switch (e.kind) {
    case AdEventKind::Loaded:
      retryAttempt = 0;
      isLoading = false;
      videoAvailable = true;
      engine::MainThreadQueue::Post([] { LorviResponse::OnVideoLoad.Raise(); });
      break;
    case AdEventKind::LoadFailed: {
      retryAttempt++;
      isLoading = false;
      videoAvailable = false;
      // Copied now, because the posted step runs later and a further event may have changed
      // retryAttempt by then.
      int code = e.code, attempt = retryAttempt;
      engine::MainThreadQueue::Post([code, attempt] {
        EventMgr::SendAdLoadFailReason("video", std::to_string(code));
        RetryLater<AdtVideo>(attempt);
      });
      break;
    }
    case AdEventKind::Displayed:
      PostTo<AdtVideo>([](AdtVideo& v) {
        EventMgr::SendStandard_AdCompression("video");
        if (v.m_callback) v.m_callback->OnVideoDisplayed();
      });
      break;
    // Only remembered here; the callback hears of it once the video is hidden.
    case AdEventKind::Reward: m_EarnedReward = true; break;
    case AdEventKind::Hidden:
      PostTo<AdtVideo>([](AdtVideo& v) {
        // The flag is read when the step runs, not when Hidden arrives, so a reward reported
        // between the two still counts. It is cleared before the callback, so the next video
        // starts without it.
        bool earned = v.m_EarnedReward;
        v.m_EarnedReward = false;
        if (v.m_callback) v.m_callback->OnVideoFinished(earned);
        v.LoadAd();
        LorviResponse::OnWatchVideoEnd.Raise();
      });
      break;
    case AdEventKind::DisplayFailed:
      // Drops any earlier reward, and the callback is told false so that a caller waiting for the
      // end of the video is released. OnWatchVideoEnd is not raised on this path.
      m_EarnedReward = false;
      PostTo<AdtVideo>([](AdtVideo& v) {
        if (v.m_callback) v.m_callback->OnVideoFinished(false);
        v.LoadAd();
      });
      break;
    case AdEventKind::Clicked: engine::MainThreadQueue::Post([] { EventMgr::SendStandard_AdClick("video"); }); break;
    default: break;
  }
}

// ---- interstitial ---------------------------------------------------------------------------------------------

void AdtInterstitial::OnInit() {
  unitID = AdMediationSettings::Get().interstitialUnitId;
  m_subscription = AdNetwork::Get().Subscribe(AdFormat::Interstitial, [](const AdEvent& e) {
    if (AdtInterstitial* u = InstanceNotAutoCreate()) u->OnEvent(e);
  });
  LoadAd();
}

AdtInterstitial::~AdtInterstitial() { AdNetwork::Get().Unsubscribe(m_subscription); }

void AdtInterstitial::LoadAd() {
  if (isLoading) return;
  isLoading = true;
  AdNetwork::Get().Load(AdFormat::Interstitial, unitID);
}

bool AdtInterstitial::IsReady() { return AdNetwork::Get().IsReady(AdFormat::Interstitial, unitID); }

// As for the video: the impression comes with the network's displayed report.
bool AdtInterstitial::ShowInterstitial() {
  AdNetwork::Get().Show(AdFormat::Interstitial, unitID);
  return true;
}

void AdtInterstitial::OnEvent(const AdEvent& e) {
  if (e.unitId != unitID) return;
  switch (e.kind) {
    // A success resets the back-off: after four failures and a load, the next failure waits 2
    // seconds again, not 32.
    case AdEventKind::Loaded:
      retryAttempt = 0;
      isLoading = false;
      break;
    case AdEventKind::LoadFailed: {
      retryAttempt++;
      isLoading = false;
      int code = e.code, attempt = retryAttempt;
      engine::MainThreadQueue::Post([code, attempt] {
        EventMgr::SendAdLoadFailReason("insert", std::to_string(code));
        RetryLater<AdtInterstitial>(attempt);
      });
      break;
    }
    case AdEventKind::Displayed:
      // Set by display, not by any reward: it becomes the argument of OnInterstitialFinished when
      // the ad is hidden.
      m_EarnedReward = true;
      PostTo<AdtInterstitial>([](AdtInterstitial& u) {
        EventMgr::SendStandard_AdCompression("interstitial");
        if (u.m_callback) u.m_callback->OnInterstitialDisplayed();
      });
      break;
    case AdEventKind::Hidden:
      PostTo<AdtInterstitial>([](AdtInterstitial& u) {
        bool shown = u.m_EarnedReward;
        u.m_EarnedReward = false;
        if (u.m_callback) u.m_callback->OnInterstitialFinished(shown);
        u.LoadAd();
      });
      break;
    // A failed display has a callback of its own, so OnInterstitialFinished is not called for it.
    case AdEventKind::DisplayFailed:
      m_EarnedReward = false;
      PostTo<AdtInterstitial>([](AdtInterstitial& u) {
        if (u.m_callback) u.m_callback->OnInterstitialDisplayFailed();
        u.LoadAd();
      });
      break;
    case AdEventKind::Clicked:
      engine::MainThreadQueue::Post([] { EventMgr::SendStandard_AdClick("interstitial"); });
      break;
    default: break;
  }
}

// ---- banner ---------------------------------------------------------------------------------------------------

void AdtBanner::OnInit() {
  unitID = AdMediationSettings::Get().bannerUnitId;
  m_subscription = AdNetwork::Get().Subscribe(AdFormat::Banner, [](const AdEvent& e) {
    if (AdtBanner* u = InstanceNotAutoCreate()) u->OnEvent(e);
  });
  LoadAd();
  // Leaves isShow false, so the banner stays hidden on loading unless Show is called first.
  Hide();
}

AdtBanner::~AdtBanner() { AdNetwork::Get().Unsubscribe(m_subscription); }

// The bottom-centre banner on an opaque white background (the stand-in draws its strip that way).
void AdtBanner::LoadAd() {
  // A loaded banner is not created again; a new view is made only after a failed load has cleared
  // the flags.
  if (isLoading || isLoaded) return;
  isLoading = true;
  AdNetwork::Get().CreateView(AdFormat::Banner, unitID);
}

void AdtBanner::Show() {
  // Recorded even before loading ends, because the Loaded event reads it to decide whether to show
  // the view. With a loaded banner, each call also posts an impression.
  isShow = true;
  if (isLoaded) {
    AdNetwork::Get().ShowView(AdFormat::Banner, unitID);
    engine::MainThreadQueue::Post([] { EventMgr::SendStandard_AdCompression("banner"); });
  }
}

void AdtBanner::Hide() {
  isShow = false;
  AdNetwork::Get().HideView(AdFormat::Banner, unitID);
}

void AdtBanner::OnEvent(const AdEvent& e) {
  if (e.unitId != unitID) return;
  switch (e.kind) {
    case AdEventKind::Loaded:
      isLoading = false;
      isLoaded = true;
      if (!isShow) {
        Hide();
      } else {
        // Asked to show before it had loaded: it shows now, and only now counts as an impression.
        AdNetwork::Get().ShowView(AdFormat::Banner, unitID);
        engine::MainThreadQueue::Post([] { EventMgr::SendStandard_AdCompression("banner"); });
      }
      break;
    // With both flags down, a later LoadAd call can create the view again; this branch schedules
    // none itself. isShow keeps the last request.
    case AdEventKind::LoadFailed:
      isLoading = false;
      isLoaded = false;
      break;
    case AdEventKind::Clicked: engine::MainThreadQueue::Post([] { EventMgr::SendStandard_AdClick("banner"); }); break;
    default: break;
  }
}

// ---- medium rectangle -----------------------------------------------------------------------------------------

void AdtNative::OnInit() {
  unitID = AdMediationSettings::Get().mrecUnitId;
  m_subscription = AdNetwork::Get().Subscribe(AdFormat::Mrec, [](const AdEvent& e) {
    if (AdtNative* u = InstanceNotAutoCreate()) u->OnEvent(e);
  });
  LoadAd();
}

AdtNative::~AdtNative() { AdNetwork::Get().Unsubscribe(m_subscription); }

// Readiness is withdrawn as soon as a new load begins and returns only with Loaded, so a failed
// load leaves the unit not ready.
void AdtNative::LoadAd() {
  if (loading) return;
  loading = true;
  isReady = false;
  AdNetwork::Get().CreateView(AdFormat::Mrec, unitID);
  LOG_INFO("mrec LoadAd");
}

bool AdtNative::IsReady() {
  LOG_INFO(std::string("mrec IsReady ") + (isReady ? "True" : "False"));
  return isReady;
}

void AdtNative::Show() {
  AdNetwork::Get().ShowView(AdFormat::Mrec, unitID);
  LOG_INFO("mrec Show");
  auto r = AdNetwork::Get().GetViewRect(AdFormat::Mrec, unitID);
  LOG_INFO("mrec rect width=" + std::to_string(r.width) + " rect height = " + std::to_string(r.height));
}

void AdtNative::Hide() {
  AdNetwork::Get().HideView(AdFormat::Mrec, unitID);
  LOG_INFO("mrec Hide");
}

// Takes only the position from the network and works out the size from the screen density: at 320
// dpi s is 2, giving 600 by 500, and at 160 dpi it is 300 by 250.
engine::Rect AdtNative::GetRect() {
  auto r = AdNetwork::Get().GetViewRect(AdFormat::Mrec, unitID);
  float s = AdNetwork::Get().dpi() / 160.0f;
  return {r.x, r.y, 300 * s, 250 * s};
}

void AdtNative::OnEvent(const AdEvent& e) {
  if (e.unitId != unitID) return;
  switch (e.kind) {
    case AdEventKind::Loaded:
      retryAttempt = 0;
      loading = false;
      isReady = true;
      LOG_INFO("mrec OnAdLoadedEvent");
      break;
    case AdEventKind::LoadFailed: {
      retryAttempt++;
      loading = false;
      LOG_INFO("mrec OnAdLoadFailedEvent message:no fill error:load failed code:" + std::to_string(e.code));
      int attempt = retryAttempt;
      engine::MainThreadQueue::Post([attempt] { RetryLater<AdtNative>(attempt); });
      break;
    }
    default: break;
  }
}

// Leaves AdMediationSettings as it is, so the new units take the ids set at that time.
void ResetAdUnitsForTests() {
  AdtVideo::ResetInstanceForTests();
  AdtInterstitial::ResetInstanceForTests();
  AdtBanner::ResetInstanceForTests();
  AdtNative::ResetInstanceForTests();
}

AdMediationSettings& AdMediationSettings::Get() {
  static AdMediationSettings settings;
  return settings;
}

// All or nothing: exactly 86 characters, each a letter, digit, hyphen or underscore. The cast is
// needed because isalnum is undefined for negative char values.
bool AdMediationSettings::SetSdkKey(const std::string& key) {
  bool ok = key.size() == 86 && std::all_of(key.begin(), key.end(), [](char c) {
              return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
            });
  if (!ok) {
    LOG_WARNING("Ad SDK key setting is malformed; the current key is kept");
    return false;
  }
  sdkKey = key;
  return true;
}

// The caller passes the id field to replace. Only 16 lowercase hexadecimal characters pass, so one
// capital letter rejects the whole id. A unit copies its id in OnInit, so a change made later does
// not reach a unit that already exists.
bool AdMediationSettings::SetUnitId(std::string& slot, const std::string& id) {
  bool ok = id.size() == 16 &&
            std::all_of(id.begin(), id.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
  if (!ok) {
    LOG_WARNING("Ad unit id setting \"" + id + "\" is malformed; the current id is kept");
    return false;
  }
  slot = id;
  return true;
}
