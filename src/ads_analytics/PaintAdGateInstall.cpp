/*
 * Connects the painting's ad gate to the ad manager and reports what happens to each offer.
 * InstallPaintAdGate fills a gate with callbacks and puts it in place of the current one; from
 * then on the painting side drives everything through those callbacks. The hint video and the exit
 * interstitial each use one fixed name and type, so their reports can be matched up.
 */
#include "ads_analytics/PaintAdGateInstall.h"

#include "ads_analytics/EventMgr.h"
#include "ads_analytics/GameAdEnableChecker.h"
#include "ads_analytics/LV_AdMgr.h"
#include "ads_analytics/statistics.h"
#include "paint/session/PaintAdGate.h"

namespace {

constexpr int kHintVideoType = 9;
constexpr const char* kHintVideoName = "hintTip";
constexpr const char* kExitInterstitialName = "exit game";
constexpr int kExitInterstitialType = 1;

void SendAdShowRate(LVEvent1::ObjectProValue object, LVEvent1::ScenesProValue scene) {
  // Without a statistics instance the report is dropped and the ad flow carries on.
  if (statistics* s = statistics::Instance()) s->SendAdShowRate(object, scene);
}

void OfferExitInterstitial() {
  // The ad pacing belongs to the app shell's start-up; without it no interstitial is due.
  GameAdEnableChecker* pacing = GameAdEnableChecker::InstanceNotAutoCreate();
  if (!pacing || !pacing->isAdEnable()) return;
  // The trigger reports go out before readiness is known, so each due offer is counted and is then
  // followed by either the impression or the two failure reports.
  SendAdShowRate(LVEvent1::ObjectProValue::inter, LVEvent1::ScenesProValue::quit_pic);
  EventMgr::SendInsertTrigger(kExitInterstitialName, kExitInterstitialType);
  EventMgr::SendUserTriggerInsertAd(kExitInterstitialType);
  if (LV_AdMgr::CanShowInterstitialAD()) {
    LV_AdMgr::ShowInterstitialAD(nullptr);
    EventMgr::SendInsertImp(kExitInterstitialName, kExitInterstitialType);
  } else {
    EventMgr::SendInsertNotReady(kExitInterstitialName, kExitInterstitialType);
    EventMgr::SendUserTriggerInsertFail(kExitInterstitialType);
  }
}

}  // namespace

void InstallPaintAdGate() {
  PaintAdGate gate;
  gate.canWatchVideo = [] { return LV_AdMgr::CanWatchVideoAD(); };
  gate.watchVideo = [](std::function<void(bool)> onFinish) { LV_AdMgr::WatchVideoAD(std::move(onFinish)); };
  gate.videoOffered = [](PaintVideoOffer offer) {
    switch (offer) {
      case PaintVideoOffer::HintButton:
        SendAdShowRate(LVEvent1::ObjectProValue::reward, LVEvent1::ScenesProValue::click_hint);
        break;
      // The popup also reports a user click on the video, which the hint button does not.
      case PaintVideoOffer::HintPopup:
        SendAdShowRate(LVEvent1::ObjectProValue::reward, LVEvent1::ScenesProValue::hint_pop);
        EventMgr::SendUserClickVideoAd(kHintVideoType);
        break;
    }
  };
  gate.hintPopupVideo = [](PaintHintVideoOutcome outcome) {
    switch (outcome) {
      case PaintHintVideoOutcome::NotReady:
        EventMgr::SendVideoNotReady(kHintVideoName, kHintVideoType);
        EventMgr::SendUserClickVideoFail(kHintVideoType);
        break;
      case PaintHintVideoOutcome::Shown: EventMgr::SendVideoImp(kHintVideoName, kHintVideoType); break;
      case PaintHintVideoOutcome::Rewarded: EventMgr::SendVideoReward(kHintVideoName, kHintVideoType); break;
    }
  };
  gate.afterPaintExit = &OfferExitInterstitial;
  // The whole gate is replaced in one assignment, so callbacks set on the earlier gate do not
  // survive.
  PaintAdGate::Get() = std::move(gate);
}
