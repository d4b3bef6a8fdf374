/*
 * Declares a purely abstract interface for four ad formats: rewarded video, interstitial, banner
 * and native. Each format has a unit id setter, a listener setter, a load and a show, and all but
 * the banner also have a readiness check.
 */
#pragma once

#include <string>

#include "ads_analytics/AdlorviListeners.h"

// The agent over the maker's own ad-mediation SDK. Nothing in this version creates one: the ads run over the
// mediation facade (ADMediation_SDK). The desktop has AdLorviPC; an Android agent would call the SDK's host
// classes, which this build does not have.
class AdLorviAgent {
 public:
  // Virtual, so an agent can be deleted through a pointer to this base.
  virtual ~AdLorviAgent() = default;

  virtual void InitVideoUnitId(const std::string& id) = 0;
  virtual void InitInterstitialUnitId(const std::string& id) = 0;
  // The banner is the only format whose unit id comes with a size and an alignment.
  virtual void InitBannerUnitId(const std::string& id, int width, int height, int align) = 0;
  virtual void InitCloseBannerBtn() = 0;
  // The method returns nothing, so the outcome can be learned only from the listener or by asking
  // isInitialized.
  virtual void init(const std::string& appkey, AdlorviInitListener* listener) = 0;
  virtual bool isInitialized() = 0;
  virtual void setUserConsent(const std::string& consent) = 0;
  virtual void debug(bool isDebug) = 0;

  virtual void loadRewardedVideo() = 0;
  // The overloads with and without an id are separate pure virtuals; a subclass that overrides
  // only one stays abstract.
  virtual void loadRewardedVideo(const std::string& id) = 0;
  virtual void setRewardedVideoListener(AdlorviRewardedVideoListener* listener) = 0;
  virtual void showRewardedVideo() = 0;
  virtual void showRewardedVideo(const std::string& scene) = 0;
  virtual bool isRewardedVideoReady() = 0;
  virtual bool isRewardedVideoReady(const std::string& id) = 0;

  virtual void loadInterstitial() = 0;
  virtual void loadInterstitial(const std::string& id) = 0;
  virtual void setInterstitialListener(AdlorviInterstitialAdListener* listener) = 0;
  virtual void showInterstitial() = 0;
  virtual void showInterstitial(const std::string& scene) = 0;
  virtual bool isInterstitialReady() = 0;
  virtual bool isInterstitialReady(const std::string& id) = 0;

  virtual void setBannerListener(AdlorviBannerAdListener* listener) = 0;
  virtual void loadBanner() = 0;
  virtual void loadBanner(const std::string& id) = 0;
  // One call serves both ways, with false meaning hide, unlike the show calls for video and
  // interstitial.
  virtual void showBanner(bool show) = 0;
  virtual void ShowCloseBannerBtn(bool show) = 0;
  virtual void UpdateBannerCloseConfig(const std::string& closeResName, bool rightAlign, float scale,
                                       int closeNumber) = 0;

  virtual void InitNativeUnitId(const std::string& id) = 0;
  virtual void setNativeListener(AdlorviNativeAdListener* listener) = 0;
  virtual void LoadNative() = 0;
  virtual void ShowNative(bool show) = 0;
  virtual bool IsNativeReady() = 0;
};
