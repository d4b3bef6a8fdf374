/*
 * Declares pure callback interfaces, one for start-up and one for each ad format, so a listener
 * must define every method of the interface it takes, if only with an empty body. For the formats,
 * availability arrives as a bool, while the other callbacks name the scene and, on a failed show,
 * add an error text.
 */
#pragma once

#include <string>

// How the maker's own ad SDK reports back to whoever uses an AdLorviAgent. The SDK calls these on whatever thread
// it uses: a listener that touches engine objects moves its work to the main thread itself.
class AdlorviInitListener {
 public:
  virtual ~AdlorviInitListener() = default;
  virtual void onSuccess() = 0;
  virtual void onError(const std::string& message) = 0;
};

// A banner has no show-failed callback: a listener hears of availability, clicks, expansion,
// collapse and closing only.
class AdlorviBannerAdListener {
 public:
  virtual ~AdlorviBannerAdListener() = default;
  virtual void onBannerAdAvailabilityChanged(bool available) = 0;
  virtual void onBannerAdClicked(const std::string& scene) = 0;
  virtual void onBannerAdExpanded(const std::string& scene) = 0;
  virtual void onBannerAdCollapsed(const std::string& scene) = 0;
  virtual void onBannerClosed(const std::string& scene) = 0;
};

class AdlorviInterstitialAdListener {
 public:
  virtual ~AdlorviInterstitialAdListener() = default;
  virtual void OnInterstitialAdAvailabilityChanged(bool available) = 0;
  virtual void OnInterstitialAdShowed(const std::string& scene) = 0;
  virtual void OnInterstitialAdShowFailed(const std::string& scene, const std::string& error) = 0;
  virtual void OnInterstitialAdClosed(const std::string& scene) = 0;
  virtual void OnInterstitialAdClicked(const std::string& scene) = 0;
};

// Neither closing nor a failed show is reported for this format, so code that waits for one of
// them would wait forever.
class AdlorviNativeAdListener {
 public:
  virtual ~AdlorviNativeAdListener() = default;
  virtual void OnNativeAdAvailabilityChanged(bool available) = 0;
  virtual void OnNativeAdImpression(const std::string& scene) = 0;
  virtual void OnNativeAdClicked(const std::string& scene) = 0;
};

// The reward has its own callback, apart from the video's end and its closing. These signatures
// fix no order among the three, so keep the reward as separate state.
class AdlorviRewardedVideoListener {
 public:
  virtual ~AdlorviRewardedVideoListener() = default;
  virtual void OnRewardedVideoAvailabilityChanged(bool available) = 0;
  virtual void OnRewardedVideoAdShowed(const std::string& scene) = 0;
  virtual void OnRewardedVideoAdShowFailed(const std::string& scene, const std::string& error) = 0;
  virtual void OnRewardedVideoAdClicked(const std::string& scene) = 0;
  virtual void OnRewardedVideoAdClosed(const std::string& scene) = 0;
  virtual void OnRewardedVideoAdStarted(const std::string& scene) = 0;
  virtual void OnRewardedVideoAdEnded(const std::string& scene) = 0;
  virtual void OnRewardedVideoAdRewarded(const std::string& scene) = 0;
};
