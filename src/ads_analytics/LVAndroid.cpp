/*
 * Turns each SDK operation into a named call on the host activity. InitSDKManager must succeed
 * first, because most operations test HostReady and otherwise return a fixed answer. Calls with a
 * result go through Guarded, which supplies a fallback on failure; calls without one go through
 * CallVoid, which only logs. The On... methods run the other way: they take the host's reply as
 * text, convert it and pass it to a stored callback or to the base class.
 */
#include "ads_analytics/LVAndroid.h"

#include <charconv>

#include <nlohmann/json.hpp>

#include "ads_analytics/HostVideoBridge.h"
#include "engine/core/log.h"
#include "engine/io/codec/base64.h"
#include "platform/host_activity.h"

namespace SDK {
namespace {

using platform::HostActivity;
using platform::HostValue;

// Runs one host call; a failure is logged and gives the fallback.
template <typename T, typename F>
T Guarded(const char* method, T fallback, F&& call) {
  // The fallback also fixes T, so the lambda's result must convert to that type. Only standard
  // exceptions are caught.
  try {
    return call();
  } catch (const std::exception& e) {
    LOG_ERROR(std::string("host call ") + method + " failed: " + e.what());
    return fallback;
  }
}

void CallVoid(const char* method, const std::vector<HostValue>& args = {}) {
  try {
    HostActivity::Get().CallMethod(method, args);
  } catch (const std::exception& e) {
    LOG_ERROR(std::string("host call ") + method + " failed: " + e.what());
  }
}

// Each value is stored under its own variant type, so numbers stay numbers in the JSON, and the
// keys keep the order in which the dictionary is iterated.
nlohmann::ordered_json DictJson(const AnalyticsDict& dict) {
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  for (const auto& entry : dict) std::visit([&](const auto& v) { out[entry.first] = v; }, entry.second);
  return out;
}

}  // namespace

bool LVAndroid::FetchActivity() {
  // A successful lookup is remembered and not repeated; while it is false, every call asks again.
  if (!jo_) jo_ = HostActivity::Get().HasCurrentActivity();
  return jo_;
}

bool LVAndroid::InitSDKManager() {
  if (FetchActivity()) {
    try {
      std::string ids = HostActivity::Get().CallString("InitGameSDK");
      // Empty text counts as a failed start. Throwing here sends it through the same handler as a
      // failed host call, before the previous id list is cleared.
      if (ids.empty()) throw platform::HostError("InitGameSDK gave no text");
      SDKInitResult.clear();
      size_t start = 0;
      // Splits at commas and keeps empty pieces, so "a,,b" gives three entries and text without a
      // comma gives one. CheckSingleSDKState later compares whole entries, so spaces around an id
      // would count.
      while (true) {
        size_t comma = ids.find(',', start);
        SDKInitResult.push_back(ids.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
      }
      mInitFlag = true;
    } catch (const std::exception& e) {
      mInitFlag = false;
      // Forgetting the activity makes the next FetchActivity look it up again. Even if that
      // succeeds, HostReady stays false until mInitFlag is set.
      jo_ = false;
      LOG_ERROR(std::string("no sdk: ") + e.what());
    }
  }
  // The base start runs whether or not the host started, and its result is what the caller gets;
  // mInitFlag tells whether the host side is up.
  return LV_SDKMgrr::InitSDKManager();
}

std::string LVAndroid::GetOSVersion() {
  if (!HostReady()) return {};
  return Guarded("GetOSVersion", std::string(), [] { return HostActivity::Get().CallString("GetOSVersion"); });
}

int LVAndroid::GetEnterType() {
  // The value 1 is the answer both before the start and after a failed call.
  if (!HostReady()) return 1;
  return Guarded("GetEnterType", 1, [] { return HostActivity::Get().CallInt("GetEnterType"); });
}

void LVAndroid::Log(const std::string& text) {
  if (HostReady()) CallVoid("Log", {text});
}

void LVAndroid::DeviceVibrate(DeviceVibrateLevel level) {
  if (HostReady()) host_bridge::Vibrate(level);
}

bool LVAndroid::CheckStoragePermission() {
  // Without a ready host the permission counts as granted, so callers are not held up waiting for
  // it.
  if (!HostReady()) return true;
  return Guarded("CheckStoragePermission", true, [] { return HostActivity::Get().CallBool("CheckStoragePermission"); });
}

bool LVAndroid::isCanCreateVideo() {
  if (!HostReady()) return true;
  return host_bridge::CanCreateVideo(true);
}

void LVAndroid::CreateVideo(const std::string& imageFramePath, const std::string& outputPath, int fps,
                            const std::string& otherInfo) {
  if (HostReady()) host_bridge::CreateVideo(imageFramePath, outputPath, fps, otherInfo);
}

void LVAndroid::OnCreateVideoResult(const std::string& text) {
  // The callback is taken from the member at the moment the reply arrives, so it has to be set
  // before then; an unset one is skipped.
  host_bridge::RaiseCreateVideoResult(CreateVideoResultCallback, text);
}

void LVAndroid::OnCreateVideoProgress(const std::string& text) {
  host_bridge::RaiseCreateVideoProgress(CreateVideoProgressCallback, text);
}

void LVAndroid::DoShareVideo(const std::string& path) {
  if (HostReady()) CallVoid("shareVideo", {path});
}

void LVAndroid::OnShareVideoResult(const std::string& text) {
  // Success must be stated here: only "1" gives it, "2" is a cancel, and any other text is a
  // failure. Picture sharing treats unknown text the opposite way.
  ShareResult r = text == "1" ? ShareResult::Success : text == "2" ? ShareResult::Cancel : ShareResult::Failed;
  if (mShareVideoCallback) mShareVideoCallback(r);
}

void LVAndroid::DoSharePicture(const std::string& path) {
  if (HostReady()) CallVoid("shareImage", {path});
}

void LVAndroid::OnSharePictureResult(const std::string& text) {
  // Failure must be stated here: only "0" gives it, "2" is a cancel, and any other text, even an
  // empty one, is a success.
  ShareResult r = text == "0" ? ShareResult::Failed : text == "2" ? ShareResult::Cancel : ShareResult::Success;
  if (mSharePictureCallback) mSharePictureCallback(r);
}

bool LVAndroid::IsInstallApp(AppType app) {
  // Facebook is the only app this can ask about, since the call below carries its package name;
  // other apps are reported as not installed.
  if (!HostReady() || app != AppType::Facebook) return false;
  return Guarded("IsInstallApp", false,
                 [] { return HostActivity::Get().CallBool("IsInstallApp", {std::string("com.facebook.katana")}); });
}

std::optional<std::string> LVAndroid::TryGetAppOpenURLParam() {
  if (!HostReady()) return std::nullopt;
  // A host that answers with empty text still gives a filled optional; nullopt is kept for a host
  // that is not ready or a call that failed.
  return Guarded("GetFbBuffer", std::optional<std::string>(),
                 [] { return std::optional<std::string>(HostActivity::Get().CallString("GetFbBuffer")); });
}

bool LVAndroid::GetAdServerConfig(const std::string& data) {
  // The base class does the work, and its return value is not passed on: the answer here is false
  // in every case.
  LV_SDKMgrr::GetAdServerConfig(data);
  return false;
}

bool LVAndroid::CheckSingleSDKState(const std::string& id) {
  for (const auto& s : SDKInitResult)
    if (s == id) return true;
  return false;
}

bool LVAndroid::GetPushState() {
  if (!HostReady()) return true;
  return Guarded("GetPushState", true, [] { return HostActivity::Get().CallBool("GetPushState"); });
}

void LVAndroid::OpenPush(const std::string& title, const std::string& content, int hour) {
  if (HostReady()) CallVoid("OpenPush", {title, content, static_cast<int32_t>(hour)});
}

void LVAndroid::ClosePush() {
  if (HostReady()) CallVoid("ClosePush");
}

void LVAndroid::SendReturnGameByPullMsg() {
  AnalyticsDict dict{{"return_game", "by_pull_msg"}};
  // Sent directly to the host event call, so it is dropped silently when the host is not ready.
  _DoSendFlurryEvent("app_other_count", dict);
}

void LVAndroid::CallAdLifeCycle(int cycle) {
  if (!FetchActivity()) return;  // needs only the activity
  // The range is checked after the activity, so a wrong number is logged only when an activity
  // exists. Both 1 and 5 are accepted.
  if (cycle < 1 || cycle > 5) {
    LOG_INFO("please input 1-5");
    return;
  }
  CallVoid("AdLifeCycle", {static_cast<int32_t>(cycle)});
}

std::string LVAndroid::GetAppVersion() {
  // Asked whenever the activity can be obtained, even before the host started its SDKs.
  if (!FetchActivity()) return "alpha(not init sdk)";
  // The fallback equals the text given without an activity, so callers cannot tell the two cases
  // apart.
  return Guarded("GetAppVersion", std::string("alpha(not init sdk)"),
                 [] { return HostActivity::Get().CallString("GetAppVersion"); });
}

std::string LVAndroid::GetSDKVersion() {
  if (!HostReady()) return {};
  return Guarded("GetSDKVersion", std::string(), [] { return HostActivity::Get().CallString("GetSDKVersion"); });
}

void LVAndroid::SendEMail(const std::string& to, const std::string& title, const std::string& content) {
  if (HostReady()) CallVoid("SendAndroidEMail", {to, title, content});
}

void LVAndroid::TurnToRate() {
  if (HostReady()) CallVoid("TurnToRate");
}

bool LVAndroid::IsCanShowBanner() {
  if (!HostReady()) return false;
  return Guarded("IsBannerSuc", false, [] { return HostActivity::Get().CallBool("IsBannerSuc"); });
}

bool LVAndroid::IsCanShowInterstitialAD(const std::string& param) {
  if (!HostReady()) return false;
  return Guarded("IsInterstitialADSuc", false,
                 [&] { return HostActivity::Get().CallBool("IsInterstitialADSuc", {param}); });
}

bool LVAndroid::ShowInterstitialAD(const std::string& param, int cd, int timeCD) {
  if (!HostReady()) return false;
  // CallVoid swallows a host failure, so true means that the request was made, not that an ad
  // appeared. The banner and reward video calls answer in the same way.
  CallVoid("ShowInterstitialAD", {param, static_cast<int32_t>(cd), static_cast<int32_t>(timeCD)});
  return true;
}

bool LVAndroid::ShowOrHideBannerAD(bool show, SDKTargetLayout layout) {
  if (!HostReady()) return false;
  if (show) CallVoid("ShowBottomADBannar", {TargetLayoutText(layout)});
  else CallVoid("HiddenBottomADBannar");
  return true;
}

bool LVAndroid::ShowOrHideBNativeBannerAD(bool show, SDKTargetLayout layout) {
  if (!HostReady()) return false;
  if (show) CallVoid("ShowNativeADBannar", {TargetLayoutText(layout)});
  else CallVoid("HiddenNativeADBannar");
  return true;
}

void LVAndroid::OnRewaredVideoCompleted() { LV_SDKMgrr::OnRewaredVideoCompleted(); }

bool LVAndroid::IsCanPlayVideo(const std::string& param) {
  if (!HostReady()) return false;
  return Guarded("IsRewardVideoSuc", false, [&] { return HostActivity::Get().CallBool("IsRewardVideoSuc", {param}); });
}

bool LVAndroid::ShowRewardVideo(const std::string& param) {
  if (!HostReady()) return false;
  CallVoid("ShowRewardVideo", {param});
  return true;
}

void LVAndroid::onVideoComplete(const std::string& text) {
  // Only the log line is added here; the base class handles the outcome, as it does for
  // onVideoFailed.
  LOG_INFO("reward video play complete" + text);
  LV_SDKMgrr::onVideoComplete(text);
}

void LVAndroid::onVideoFailed(const std::string& text) {
  LOG_INFO("reward video play failed");
  LV_SDKMgrr::onVideoFailed(text);
}

void LVAndroid::HiddenAllAds() {
  if (HostReady()) CallVoid("HiddenAllAds");
}

void LVAndroid::_DoSendFlurryEvent(const std::string& eventName, const AnalyticsDict& dict) {
  // The host receives the parameters as one JSON text, such as {"return_game":"by_pull_msg"}.
  if (HostReady()) CallVoid("SendFlurryEvent", {eventName, DictJson(dict).dump()});
}

void LVAndroid::_DoSendProperty(const std::string& key, const std::string& value, SDKPropertyType type) {
  if (HostReady()) CallVoid("SendProperty", {key, value, static_cast<int32_t>(type)});
}

void LVAndroid::_DoSendLaunchEvent(const std::string& value) {
  if (HostReady()) CallVoid("SendLaunchEvent", {value});
}

void LVAndroid::SaveToPhotoAlbum(const std::vector<uint8_t>* bytes) {
  if (!HostReady() || !bytes || bytes->empty()) return;
  // The picture travels as Base64 text inside a single string argument. A null or empty buffer is
  // refused earlier, without a call.
  CallVoid("SavePicture", {engine::Base64Encode(*bytes)});
}

void LVAndroid::OnSaveToPhotoAlbumResultMessage(const std::string& text) {
  int code = -1;
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), code);
  // The whole text must be an integer. For "3x" the parser has already written 3, so the code is
  // set back to -1 before the cast.
  if (text.empty() || ec != std::errc() || p != text.data() + text.size()) code = -1;
  OnSaveToPhotoAlbumResult(static_cast<SavePhotoResult>(code));
}

void LVAndroid::ShowSystemMsgWindow(const std::string& title, const std::string& content) {
  if (HostReady()) CallVoid("ShowSystemMsgWindow", {title, content});
}

void LVAndroid::MarkGameInitFinish() {
  if (HostReady()) CallVoid("GameInitFinish");
}

std::string LVAndroid::GetDeepLinkInfo() {
  if (!HostReady()) return {};
  return Guarded("getDeepLinkInfo", std::string(), [] { return HostActivity::Get().CallString("getDeepLinkInfo"); });
}

}  // namespace SDK
