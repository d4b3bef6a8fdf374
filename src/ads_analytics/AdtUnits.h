#pragma once

#include <string>

#include "ads_analytics/ISDKMediation.h"
#include "framework/LVSingleton.h"
#include "platform/ad_network.h"

// The four ad units over the ad network. Each subscribes to its format's events and starts loading when created.
// The load flags and the back-off are updated where an event arrives; everything that reaches beyond the unit
// (reports, reloads after a close, analytics) is posted to the main thread.
//
// Back-off after the n-th failed load in a row: 2^min(6, n) seconds of scaled time.
float AdRetryDelaySeconds(int retryAttempt);

class AdtVideo : public IVideoImp, public LVSingleton<AdtVideo> {
 public:
  ~AdtVideo() override;
  bool IsReady() override;
  bool ShowVideo() override;
  void RegisterCallBack(ISDKMediatonCallBack* callback) override { m_callback = callback; }
  void LoadAd();

  std::string unitID;
  int retryAttempt = 0;
  bool isLoading = false;
  bool videoAvailable = false;
  bool m_EarnedReward = false;

 protected:
  void OnInit() override;

 private:
  void OnEvent(const platform::AdEvent& e);
  ISDKMediatonCallBack* m_callback = nullptr;
  int m_subscription = 0;
};

class AdtInterstitial : public IInterstitialImp, public LVSingleton<AdtInterstitial> {
 public:
  ~AdtInterstitial() override;
  bool IsReady() override;
  bool ShowInterstitial() override;
  void RegisterCallBack(ISDKMediatonCallBack* callback) override { m_callback = callback; }
  void LoadAd();

  std::string unitID;
  int retryAttempt = 0;
  bool isLoading = false;
  bool m_EarnedReward = false;  // the interstitial was displayed

 protected:
  void OnInit() override;

 private:
  void OnEvent(const platform::AdEvent& e);
  ISDKMediatonCallBack* m_callback = nullptr;
  int m_subscription = 0;
};

class AdtBanner : public IBannerImp, public LVSingleton<AdtBanner> {
 public:
  ~AdtBanner() override;
  void Show() override;
  void Hide() override;
  void RegisterCallBack(ISDKMediatonCallBack* callback) override { m_callback = callback; }
  void LoadAd();

  std::string unitID;
  bool isLoading = false;
  bool isLoaded = false;
  bool isShow = false;

 protected:
  void OnInit() override;

 private:
  void OnEvent(const platform::AdEvent& e);
  ISDKMediatonCallBack* m_callback = nullptr;
  int m_subscription = 0;
};

class AdtNative : public IMrecImp, public LVSingleton<AdtNative> {
 public:
  ~AdtNative() override;
  bool IsReady() override;
  void Show() override;
  void Hide() override;
  void RegisterCallBack(ISDKMediatonCallBack*) override {}
  engine::Rect GetRect() override;
  void LoadAd();

  std::string unitID;
  bool isReady = false;
  bool loading = false;
  int retryAttempt = 0;

 protected:
  void OnInit() override;

 private:
  void OnEvent(const platform::AdEvent& e);
  int m_subscription = 0;
};

// Tests: drops the four units so that the next access makes new ones.
void ResetAdUnitsForTests();
