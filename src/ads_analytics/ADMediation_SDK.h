#pragma once

#include <functional>

#include "ads_analytics/ISDKMediation.h"
#include "framework/LVSingleton.h"

// The mediation facade the ad front calls: refuses everything until the ad manager reports that it started,
// sends the ad-request analytics, and hands the rewarded-video result to the callback of the request in flight.
class ADMediation_SDK : public LVSingleton<ADMediation_SDK>, public ISDKMediatonCallBack {
 public:
  bool InitSDKManager(std::function<void()> onComplete);

  // sendAnalytics false: a poll, not the player's question (no "can watch" event).
  bool IsCanShowInterstitialAD(bool sendAnalytics = true);
  bool ShowInterstitialAD();
  bool ShowOrHideBannerAD(bool flag);
  bool IsCanPlayVideo(bool sendAnalytics = true);
  bool ShowRewardVideo();
  void ShowOrHideMrec(bool show);
  engine::Rect GetMrecRect();
  bool IsMrecReady();
  void RegisterVideoCallBack(std::function<void(bool)> cb) { OnVideoFinished_ = std::move(cb); }
  void RegisterInterstitialCallBack(std::function<void(bool)> cb) { OnInterstitialFinished_ = std::move(cb); }

  void OnVideoDisplayed() override;
  void OnVideoFinished(bool success) override;
  void OnInterstitialDisplayed() override;
  void OnInterstitialDisplayFailed() override;
  void OnInterstitialFinished(bool success) override;
  void OnBannerClosed() override;

  bool isInit = false;
  // The ad front's rewarded-video callback of the request in flight; replaced by every request. (Named with a
  // trailing underscore: C++ cannot give a member and the result method the same name.)
  std::function<void(bool)> OnVideoFinished_;
  std::function<void(bool)> OnInterstitialFinished_;
  // The ad front's steps for an ad of its request that really came up, or (interstitial) could not be shown.
  std::function<void()> OnVideoDisplayed_;
  std::function<void()> OnInterstitialDisplayed_;
  std::function<void()> OnInterstitialDisplayFailed_;
  std::function<void()> OnBanerClosed;

 private:
  // The manager may be started but have no units (a failed start): then it is treated as not started.
  ISDKMediation* Ready();
  ISDKMediation* m_adMediation = nullptr;
};
