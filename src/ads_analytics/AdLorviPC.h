/*
 * Supplies empty bodies for the whole agent interface, so code written against AdLorviAgent can
 * run without an ad SDK. The class has no fields: ids, consent and listeners are dropped, and no
 * call changes what a later one answers.
 */
#pragma once

#include <string>

#include "ads_analytics/AdLorviAgent.h"

// The desktop agent: every operation does nothing and every check answers false, except ShowCloseBannerBtn, which
// throws std::logic_error ("not implemented"), as designed. Nothing creates it in this version.
class AdLorviPC : public AdLorviAgent {
 public:
  void InitVideoUnitId(const std::string&) override {}
  void InitInterstitialUnitId(const std::string&) override {}
  void InitBannerUnitId(const std::string&, int, int, int) override {}
  // An extra overload that the base does not declare, so it can be called only through the
  // AdLorviPC type.
  void InitBannerUnitId(const std::string&) {}
  void InitCloseBannerBtn() override {}
  // The listener is never called, so code that waits for it before going on would wait forever.
  void init(const std::string&, AdlorviInitListener*) override {}
  bool isInitialized() override { return false; }
  void setUserConsent(const std::string&) override {}
  void debug(bool) override {}

  void loadRewardedVideo() override {}
  void loadRewardedVideo(const std::string&) override {}
  void setRewardedVideoListener(AdlorviRewardedVideoListener*) override {}
  void showRewardedVideo() override {}
  void showRewardedVideo(const std::string&) override {}
  // Stays false even after a load, so a caller that checks before showing never gets to the show.
  bool isRewardedVideoReady() override { return false; }
  bool isRewardedVideoReady(const std::string&) override { return false; }

  void loadInterstitial() override {}
  void loadInterstitial(const std::string&) override {}
  void setInterstitialListener(AdlorviInterstitialAdListener*) override {}
  void showInterstitial() override {}
  void showInterstitial(const std::string&) override {}
  bool isInterstitialReady() override { return false; }
  bool isInterstitialReady(const std::string&) override { return false; }

  void setBannerListener(AdlorviBannerAdListener*) override {}
  void loadBanner() override {}
  void loadBanner(const std::string&) override {}
  void showBanner(bool) override {}
  // Defined in the .cpp file, which keeps <stdexcept> out of this header.
  void ShowCloseBannerBtn(bool show) override;
  void UpdateBannerCloseConfig(const std::string&, bool, float, int) override {}

  void InitNativeUnitId(const std::string&) override {}
  void setNativeListener(AdlorviNativeAdListener*) override {}
  void LoadNative() override {}
  void ShowNative(bool) override {}
  bool IsNativeReady() override { return false; }
};
