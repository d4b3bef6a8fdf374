#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads_analytics/AnalyticsDict.h"
#include "engine/core/behaviour.h"
#include "engine/core/delegate.h"
#include "engine/core/scene_object.h"

namespace engine {
class Texture2D;
}

namespace SDK {

enum class DeviceVibrateLevel { level1 = 1, level2 = 2, level3 = 3, level4 = 4 };
enum class SavePhotoResult { Success = 0, Failed = 1, Failed_AccessRestrict = 2, Failed_Unknow = -1 };
enum class ShareResult { Success = 0, Failed = 1, Cancel = 2 };
enum class AppType { Facebook = 0 };
enum class SDKTargetLayout {
  ADPOS_BOTTOM = 0,
  ADPOS_BOTTOM_LEFT,
  ADPOS_BOTTOM_RIGHT,
  ADPOS_TOP,
  ADPOS_TOP_LEFT,
  ADPOS_TOP_RIGHT
};
enum class SDKPropertyType { SetUserProperty = 0, SetAddedProperty = 1, SetOnceProperty = 2 };

// The position as the host takes it: the member name without "ADPOS_", lower case.
std::string TargetLayoutText(SDKTargetLayout layout);

struct SDKFbReturnMsg {
  std::string EventID;
  std::string EventType;
};

struct SDKDef {
  static const std::vector<std::string>& MessageList();
};

// The server configuration map in the order the host sent it; none when the text was not a flat JSON object.
using ServerConfigMap = std::vector<std::pair<std::string, std::optional<std::string>>>;

// Settings of the neutral manager (support mail, the product's social page id, the store page).
struct SdkSettings {
  std::string emailAddress = "support@brimvale.example";
  std::string facebookPageId = "brimvale";
  std::string storePageUrl = "https://store.example/apps/details?id=org.brimvale.app";
};

// The one place through which the app asks the platform for what the engine cannot do alone. The base answers
// neutrally or works with engine facilities; LVAndroid forwards to the host activity. Host replies arrive as
// named messages (ReceiveMessage) on the main thread.
class LV_SDKMgrr : public engine::Behaviour {
 public:
  static constexpr const char* kObjectName = "(singleton)SDKManager";

  LV_SDKMgrr();

  // The manager: one found in the loaded scenes (any class derived from this one), else a new object
  // "(singleton)SDKManager" carrying the base manager, kept across scenes; null once the manager's object was
  // destroyed (the app is quitting).
  static LV_SDKMgrr* Instance();
  // The manager when one exists, without creating one (host replies to a missing object are dropped).
  static LV_SDKMgrr* Existing();
  // What a scene carrying a manager does: a new object "(singleton)SDKManager" with a T, kept across scenes.
  template <class T>
  static T* InstallOnNewObject() {
    engine::SceneObject* object = engine::SceneObject::Create(kObjectName);
    T* manager = object->AddComponent<T>();
    Adopt(manager);
    return manager;
  }
  // World reset: the quitting flag and the remembered manager are forgotten.
  static void ResetForTests();
  // Registers the reply delivery and the static reset (start-up, test set-up).
  static void RegisterModule();

  void OnDestroy() override;
  static SdkSettings& Settings();

  // Delivers a host reply by its method name; false when no operation has that name.
  bool ReceiveMessage(const std::string& method, const std::string& text);

  // Fields.
  std::function<void(bool)> CreateVideoResultCallback;
  std::function<void(float)> CreateVideoProgressCallback;
  std::function<void(ShareResult)> mShareVideoCallback;
  std::function<void(ShareResult)> mSharePictureCallback;
  std::string emailaddres;
  std::function<void()> VideoReady, PlayVideoComplete, mPlayFailed;
  engine::Delegate<SavePhotoResult> onSaveToPhotoAlbumResult;
  std::function<void(const SDKFbReturnMsg&)> onRecieveMsgFromFb;
  std::string mFbEventID, mFbType;
  engine::Delegate<> onApplicationReceiveMemoryWarning;

  static std::vector<std::string> SDKInitResult;
  static engine::Delegate<const ServerConfigMap*> onSDKReceiveServerConfig;

  // Non-virtual operations.
  void SendFlurryEvent(const std::string& eventName, const AnalyticsDict& dict);
  void SendProperty(const std::string& key, const std::string& value, SDKPropertyType type);
  void SendLaunchEvent(const std::string& value);
  void SharePicture(const std::string& imagePath, std::function<void(ShareResult)> onResult);
  void ShareVideo(const std::string& videoPath, std::function<void(ShareResult)> onResult);
  // Shares a texture as the file "<texture name>.png".
  void SharePictureForLongPic(const engine::Texture2D* imageTexture, std::function<void(ShareResult)> onResult);
  void VideoPlayFailed(std::function<void()> ac) { mPlayFailed = std::move(ac); }
  static std::string MyEscapeURL(const std::string& url);
  void TurnToFaceBook(const std::string& url);
  void OnApplicationReceiveMemoryWarning(const std::string& msg);

  // Virtual operations, in slot order.
  virtual bool InitSDKManager();
  virtual std::string GetOSVersion();
  virtual int GetEnterType();
  virtual void Log(const std::string& text);
  virtual bool CanGetIDFA();
  virtual std::string GetIDFA();
  virtual void DeviceVibrate(DeviceVibrateLevel level);
  virtual bool CheckStoragePermission();
  virtual bool isCanCreateVideo();
  virtual void CreateVideo(const std::string& imageFramePath, const std::string& outputPath, int fps,
                           const std::string& otherInfo);
  virtual void OnCreateVideoResult(const std::string& text);
  virtual void OnCreateVideoProgress(const std::string& text);
  virtual void DoShareVideo(const std::string& path);
  virtual void OnShareVideoResult(const std::string& text);
  virtual void DoSharePicture(const std::string& path);
  virtual void OnSharePictureResult(const std::string& text);
  virtual bool IsInstallApp(AppType app);
  virtual bool OpenApp(const std::string& scheme);
  virtual std::optional<std::string> TryGetAppOpenURLParam();
  virtual bool GetAdServerConfig(const std::string& data);
  virtual bool CheckSingleSDKState(const std::string& id);
  virtual bool GetPushState();
  virtual void OpenPush(const std::string& title, const std::string& content, int hour);
  virtual void ClosePush();
  virtual void SendReturnGameByPullMsg();
  virtual void CallAdLifeCycle(int cycle);
  virtual std::string GetAppVersion();
  virtual std::string GetSDKVersion();
  virtual void SendEMail(const std::string& to, const std::string& title, const std::string& content);
  virtual void OpenEmail();
  virtual void TurnToRate();
  virtual bool IsCanShowBanner();
  virtual bool IsCanShowInterstitialAD(const std::string& param);
  virtual bool ShowInterstitialAD(const std::string& param, int cd, int timeCD);
  virtual bool ShowOrHideBannerAD(bool show, SDKTargetLayout layout);
  virtual bool ShowOrHideBNativeBannerAD(bool show, SDKTargetLayout layout);
  virtual void OnRewaredVideoCompleted();
  virtual bool IsCanPlayVideo(const std::string& param);
  virtual bool ShowRewardVideo(const std::string& param);
  virtual void onVideoComplete(const std::string& text);
  virtual void onVideoFailed(const std::string& text);
  virtual void HiddenAllAds();
  virtual bool ShowOpenAd();
  virtual void _DoSendFlurryEvent(const std::string& eventName, const AnalyticsDict& dict);
  virtual void _DoSendProperty(const std::string& key, const std::string& value, SDKPropertyType type);
  virtual void _DoSendLaunchEvent(const std::string& value);
  virtual void OnSaveToPhotoAlbumResult(SavePhotoResult result);
  virtual void SaveToPhotoAlbum(const std::vector<uint8_t>* bytes);
  virtual void OnSaveToPhotoAlbumResultMessage(const std::string& text);
  virtual void ShowSystemMsgWindow(const std::string& title, const std::string& content);
  virtual void MarkGameInitFinish();
  virtual void TurnFromFbCallBack(const std::string& message);
  virtual std::string GetDeepLinkInfo();

  virtual const char* ClassName() const { return "LV_SDKMgrr"; }

 protected:
  static std::optional<ServerConfigMap> ParseServerConfig(const std::string& data);
  static void Adopt(LV_SDKMgrr* manager);
  void ShareFile(const std::string& path, std::function<void(ShareResult)> onResult);
};

}  // namespace SDK
