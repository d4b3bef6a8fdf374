/*
 * Declares the manager that answers SDK questions through the Android host activity. Two flags
 * carry its state: jo_ records that an activity was found, and mInitFlag that the host started its
 * SDKs. InitSDKManager sets them, and most operations need both. CallAdLifeCycle and GetAppVersion
 * need only the activity, so they can work before the start. Methods named On... or on... receive
 * the host's replies, while the others send requests to it.
 */
#pragma once

#include "ads_analytics/LV_SDKMgrr.h"

namespace SDK {

// The SDK manager over the host activity: each operation calls the host's method by name. Before the host has
// started its SDKs (or after a failed start) every operation gives its not-ready answer and calls nothing; a host
// call that fails is logged and answered the same way, never raised to the caller.
class LVAndroid : public LV_SDKMgrr {
 public:
  bool mInitFlag = false;
  // Both flags are needed: FetchActivity may find an activity again after a failed start, which
  // alone does not mean that the SDKs are running.
  bool HostReady() const { return jo_ && mInitFlag; }

  bool InitSDKManager() override;
  std::string GetOSVersion() override;
  int GetEnterType() override;
  void Log(const std::string& text) override;
  // With this manager the advertisingId service from InstallHostServices always gives nullopt,
  // since it asks here before calling GetIDFA.
  bool CanGetIDFA() override { return false; }
  std::string GetIDFA() override { return {}; }
  void DeviceVibrate(DeviceVibrateLevel level) override;
  bool CheckStoragePermission() override;
  bool isCanCreateVideo() override;
  void CreateVideo(const std::string& imageFramePath, const std::string& outputPath, int fps,
                   const std::string& otherInfo) override;
  void OnCreateVideoResult(const std::string& text) override;
  void OnCreateVideoProgress(const std::string& text) override;
  void DoShareVideo(const std::string& path) override;
  void OnShareVideoResult(const std::string& text) override;
  void DoSharePicture(const std::string& path) override;
  void OnSharePictureResult(const std::string& text) override;
  bool IsInstallApp(AppType app) override;
  std::optional<std::string> TryGetAppOpenURLParam() override;
  bool GetAdServerConfig(const std::string& data) override;
  // Looks only in the id list kept from the last successful start and makes no host call.
  bool CheckSingleSDKState(const std::string& id) override;
  bool GetPushState() override;
  void OpenPush(const std::string& title, const std::string& content, int hour) override;
  void ClosePush() override;
  void SendReturnGameByPullMsg() override;
  void CallAdLifeCycle(int cycle) override;
  std::string GetAppVersion() override;
  std::string GetSDKVersion() override;
  void SendEMail(const std::string& to, const std::string& title, const std::string& content) override;
  void TurnToRate() override;
  bool IsCanShowBanner() override;
  bool IsCanShowInterstitialAD(const std::string& param) override;
  // The result tells whether the host was asked; whether the ad could be shown is a question for
  // IsCanShowInterstitialAD beforehand.
  bool ShowInterstitialAD(const std::string& param, int cd, int timeCD) override;
  bool ShowOrHideBannerAD(bool show, SDKTargetLayout layout) override;
  bool ShowOrHideBNativeBannerAD(bool show, SDKTargetLayout layout) override;
  void OnRewaredVideoCompleted() override;
  bool IsCanPlayVideo(const std::string& param) override;
  bool ShowRewardVideo(const std::string& param) override;
  void onVideoComplete(const std::string& text) override;
  void onVideoFailed(const std::string& text) override;
  void HiddenAllAds() override;
  // Open ads are not offered here, so the answer is false even with a ready host.
  bool ShowOpenAd() override { return false; }
  void _DoSendFlurryEvent(const std::string& eventName, const AnalyticsDict& dict) override;
  void _DoSendProperty(const std::string& key, const std::string& value, SDKPropertyType type) override;
  void _DoSendLaunchEvent(const std::string& value) override;
  void SaveToPhotoAlbum(const std::vector<uint8_t>* bytes) override;
  void OnSaveToPhotoAlbumResultMessage(const std::string& text) override;
  void ShowSystemMsgWindow(const std::string& title, const std::string& content) override;
  void MarkGameInitFinish() override;
  std::string GetDeepLinkInfo() override;

  const char* ClassName() const override { return "LVAndroid"; }

 private:
  // Looks the activity up if none is held yet; it does not start the SDKs.
  bool FetchActivity();
  bool jo_ = false;  // the host activity object was obtained
};

}  // namespace SDK
