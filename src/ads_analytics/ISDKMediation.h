#pragma once

#include <functional>
#include <string>

#include "engine/render/rect.h"

// The result interface the ad units report to (the mediation facade implements it). A show request only asks:
// the network tells later whether the ad really came up (displayed) or could not be shown (display failed).
class ISDKMediatonCallBack {
 public:
  virtual ~ISDKMediatonCallBack() = default;
  virtual void OnVideoDisplayed() = 0;
  virtual void OnVideoFinished(bool success) = 0;  // false also after a display failure
  virtual void OnInterstitialDisplayed() = 0;
  virtual void OnInterstitialDisplayFailed() = 0;
  virtual void OnInterstitialFinished(bool success) = 0;
  virtual void OnBannerClosed() = 0;
};

// The mediation interface the facade calls (the ad manager implements it).
class ISDKMediation {
 public:
  virtual ~ISDKMediation() = default;
  virtual void Initialize(std::function<void(bool)> onComplete) = 0;
  virtual bool IsCanShowInterstitialAD(const std::string& placeID) = 0;
  virtual bool ShowInterstitialAD(const std::string& placeID) = 0;
  virtual bool ShowOrHideBanner(bool show) = 0;
  virtual bool IsCanPlayVideo(const std::string& placeID) = 0;
  virtual bool ShowVideo(const std::string& placeID) = 0;
  virtual void ShowOrHideMrec(bool show) = 0;
  virtual engine::Rect GetMrecRect() = 0;
  virtual bool IsMrecReady() = 0;
  virtual void RegisterCallBack(ISDKMediatonCallBack* callback) = 0;
};

class IVideoImp {
 public:
  virtual ~IVideoImp() = default;
  virtual bool IsReady() = 0;
  virtual bool ShowVideo() = 0;
  virtual void RegisterCallBack(ISDKMediatonCallBack* callback) = 0;
};

class IInterstitialImp {
 public:
  virtual ~IInterstitialImp() = default;
  virtual bool IsReady() = 0;
  virtual bool ShowInterstitial() = 0;
  virtual void RegisterCallBack(ISDKMediatonCallBack* callback) = 0;
};

class IBannerImp {
 public:
  virtual ~IBannerImp() = default;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual void RegisterCallBack(ISDKMediatonCallBack* callback) = 0;
};

class IMrecImp {
 public:
  virtual ~IMrecImp() = default;
  virtual bool IsReady() = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual void RegisterCallBack(ISDKMediatonCallBack* callback) = 0;
  virtual engine::Rect GetRect() = 0;
};

// The SDK key and the ad unit ids: settings, with the shipped values as defaults.
struct AdMediationSettings {
  std::string sdkKey = "Rb5LqW2xNc8ZtK4vHm7Jp1sYd9Gf3UeAo6Xw0TiCkE2nBr8Pz5VqMy4Lh7Sj1Da9Fg3Wc6Ku0Nx8Qe2Ht5Iv7J";
  std::string rewardedUnitId = "e3b5c07f19a6d284";
  std::string interstitialUnitId = "71f2ad5e06c3b948";
  std::string bannerUnitId = "f80a6c3d2e97b514";
  std::string mrecUnitId = "2d6e9b0c57a1f834";
  static AdMediationSettings& Get();
  // Replaces a value only when it has the expected form (key: 86 of [A-Za-z0-9_-]; ids: 16 lower-case hex);
  // a malformed one is logged and the current value kept.
  bool SetSdkKey(const std::string& key);
  bool SetUnitId(std::string& slot, const std::string& id);
};
