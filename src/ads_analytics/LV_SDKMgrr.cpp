/*
 * Keeps one SDK manager for the process and carries traffic between the game and its host
 * platform. Instance finds or creates the manager and connects the host's replies, which arrive as
 * a method name and a text and end in the reply methods below. Those parse the text where needed
 * and pass the result on through callbacks and delegates, as with the server configuration and the
 * Facebook link. In the other direction, sharing, links and event records go out through the
 * platform services. Many remaining operations give fixed answers or do nothing here. Once the
 * current manager is destroyed, lookups return null until ResetForTests runs.
 */
#include "ads_analytics/LV_SDKMgrr.h"

#include <cctype>
#include <charconv>
#include <mutex>
#include <variant>

#include <nlohmann/json.hpp>

#include "ads_analytics/AnalyticsEnvironment.h"
#include "ads_analytics/LVAndroid.h"
#include "ads_analytics/LVDesktop.h"
#include "storage/RemoteLinkGate.h"
#include "engine/core/find.h"
#include "engine/core/send_message.h"
#include "engine/core/type_registry.h"
#include "engine/core/handle.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/render/texture2d.h"
#include "engine/core/log.h"
#include "platform/deliver.h"
#include "platform/event_recorder.h"
#include "platform/host_activity.h"
#include "platform/local_notifications.h"
#include "platform/share_sheet.h"
#include "platform/url_opener.h"

namespace SDK {
namespace {

// Recursive, so that code running under Instance's lock may call Existing or Adopt on the same
// thread without deadlocking.
std::recursive_mutex g_lock;
engine::Handle<LV_SDKMgrr> g_instance;
// Set by OnDestroy so that late callers during shutdown get null instead of creating a fresh
// manager.
bool g_gameIsQuitting = false;

std::string Trim(const std::string& s) {
  size_t b = s.find_first_not_of(" \t\r\n");
  // Text made only of blanks must leave here, since the length computed below needs two real
  // positions. For two blanks followed by "ab", b is 2 and e is 3, which gives length 2.
  if (b == std::string::npos) return {};
  size_t e = s.find_last_not_of(" \t\r\n");
  return s.substr(b, e - b + 1);
}

// Keeps empty pieces: "a&&b" split on "&" gives "a", "" and "b". Text without the separator comes
// back as one piece, so the result is never empty. The separator must not be empty, or start would
// never advance.
std::vector<std::string> SplitOn(const std::string& s, const std::string& sep) {
  std::vector<std::string> out;
  size_t start = 0;
  while (true) {
    size_t pos = s.find(sep, start);
    if (pos == std::string::npos) {
      out.push_back(s.substr(start));
      return out;
    }
    out.push_back(s.substr(start, pos - start));
    start = pos + sep.size();
  }
}

// The search resumes behind the inserted text, so a replacement is not scanned again: "&amp;amp;"
// becomes "&amp;" and not "&". The searched text must not be empty.
std::string ReplaceAll(std::string s, const std::string& from, const std::string& to) {
  for (size_t pos = 0; (pos = s.find(from, pos)) != std::string::npos; pos += to.size())
    s.replace(pos, from.size(), to);
  return s;
}

// Host replies are engine messages to the active object "(singleton)SDKManager"; no such object: dropped, logged.
void ConnectHostReplies() {
  // Nothing is captured; the target is looked up anew for each reply, so a reply that comes after
  // the manager is gone is dropped and not sent to a dead object.
  platform::HostActivity::Get().SetReplyReceiver([](const std::string& method, const std::string& text) {
    engine::SceneObject* object = LV_SDKMgrr::Existing() ? engine::SceneObject::Find(LV_SDKMgrr::kObjectName) : nullptr;
    if (!object) {
      LOG_WARNING("host reply '" + method + "' dropped: no object '" + LV_SDKMgrr::kObjectName + "'");
      return;
    }
    engine::SendMessageByName(object, method, text);
  });
}

// The replies are registered on the base: the base chain finds them for LVAndroid, and the virtual operations
// run its overrides.
void RegisterManagerTypes() {
  using T = LV_SDKMgrr;
  engine::TypeRegistry::Register<LV_SDKMgrr>("LV_SDKMgrr")
      .Message("onVideoComplete", &T::onVideoComplete)
      .Message("onVideoFailed", &T::onVideoFailed)
      .Message("OnRewaredVideoCompleted", &T::OnRewaredVideoCompleted)
      .Message("OnCreateVideoResult", &T::OnCreateVideoResult)
      .Message("OnCreateVideoProgress", &T::OnCreateVideoProgress)
      .Message("OnSharePictureResult", &T::OnSharePictureResult)
      .Message("OnShareVideoResult", &T::OnShareVideoResult)
      .Message("OnSaveToPhotoAlbumResultMessage", &T::OnSaveToPhotoAlbumResultMessage)
      .Message("GetAdServerConfig", &T::GetAdServerConfig)
      .Message("TurnFromFbCallBack", &T::TurnFromFbCallBack)
      .Message("OnApplicationReceiveMemoryWarning", &T::OnApplicationReceiveMemoryWarning);
  // Naming LV_SDKMgrr as the base is what links this type to the messages registered above.
  engine::TypeRegistry::Register<LVAndroid, LV_SDKMgrr>("LVAndroid");
  engine::TypeRegistry::Register<LVDesktop, LV_SDKMgrr>("LVDesktop");
}

}  // namespace

std::string TargetLayoutText(SDKTargetLayout layout) {
  switch (layout) {
    case SDKTargetLayout::ADPOS_BOTTOM: return "bottom";
    case SDKTargetLayout::ADPOS_BOTTOM_LEFT: return "bottom_left";
    case SDKTargetLayout::ADPOS_BOTTOM_RIGHT: return "bottom_right";
    case SDKTargetLayout::ADPOS_TOP: return "top";
    case SDKTargetLayout::ADPOS_TOP_LEFT: return "top_left";
    case SDKTargetLayout::ADPOS_TOP_RIGHT: return "top_right";
  }
  // Reached only by a value outside the listed enumerators, which is then treated as bottom.
  return "bottom";
}

const std::vector<std::string>& SDKDef::MessageList() {
  static const std::vector<std::string> list{"Newly arrived images are ready for you!",
                                             "Be relax, and let's start coloring!",
                                             "Images of today, FREE for you to download."};
  return list;
}

std::vector<std::string> LV_SDKMgrr::SDKInitResult;
engine::Delegate<const ServerConfigMap*> LV_SDKMgrr::onSDKReceiveServerConfig;

LV_SDKMgrr::LV_SDKMgrr() : emailaddres(Settings().emailAddress) {}

// One mutable set shared by all managers. The constructor reads the mail address, while the page
// id and the store page are read at each use.
SdkSettings& LV_SDKMgrr::Settings() {
  static SdkSettings settings;
  return settings;
}

LV_SDKMgrr* LV_SDKMgrr::Instance() {
  // Must come first: the type names and the world reset have to be registered before a manager is
  // searched for or added.
  RegisterModule();
  if (g_gameIsQuitting) {
    LOG_WARNING("SDK.LV_SDKMgrr singleton already destroyed! returning null.");
    return nullptr;
  }
  std::lock_guard lock(g_lock);
  if (!g_instance.Get()) {
    // A manager already present in the scene is preferred, so that a second one is not created
    // beside it.
    if (LV_SDKMgrr* found = engine::FindFirstOfType<LV_SDKMgrr>(true)) {
      g_instance = engine::Handle<LV_SDKMgrr>(found);
    } else {
      // The object must carry this exact name, because the reply receiver finds it by kObjectName.
      engine::SceneObject* object = engine::SceneObject::Create(kObjectName);
      LV_SDKMgrr* manager = object->AddComponent<LV_SDKMgrr>();
      engine::KeepAcrossScenes(object);
      g_instance = engine::Handle<LV_SDKMgrr>(manager);
      LOG_INFO(std::string(manager->ClassName()) + " is instance");
    }
    // Reached only when the handle had to be filled again, not on each call.
    ConnectHostReplies();
  }
  return g_instance.Get();
}

// Looks up without creating: it returns null when no manager exists or after the current one was
// destroyed. The reply receiver relies on this, so a stray host reply cannot bring a manager into
// being.
LV_SDKMgrr* LV_SDKMgrr::Existing() {
  std::lock_guard lock(g_lock);
  if (g_gameIsQuitting) return nullptr;
  if (!g_instance.Get())
    if (LV_SDKMgrr* found = engine::FindFirstOfType<LV_SDKMgrr>(true)) g_instance = engine::Handle<LV_SDKMgrr>(found);
  return g_instance.Get();
}

// Makes the given manager the current one, replacing any earlier handle, and keeps its object
// across scene changes. The pointer must not be null, since its scene object is read at once. The
// quitting flag is left as it is.
void LV_SDKMgrr::Adopt(LV_SDKMgrr* manager) {
  RegisterModule();
  std::lock_guard lock(g_lock);
  engine::KeepAcrossScenes(manager->sceneObject());
  g_instance = engine::Handle<LV_SDKMgrr>(manager);
  ConnectHostReplies();
}

void LV_SDKMgrr::OnDestroy() {
  std::lock_guard lock(g_lock);
  // An empty handle counts as this manager too, since the handle may already read null while its
  // target is being destroyed. If another manager is current, the flag stays clear and the next
  // lookup searches again.
  if (g_instance.Get() == this || !g_instance.Get()) g_gameIsQuitting = true;
  g_instance = engine::Handle<LV_SDKMgrr>();
}

// Also runs at a world reset, where RegisterModule hooks it in. Clearing the quitting flag is what
// allows Instance to create a manager again.
void LV_SDKMgrr::ResetForTests() {
  std::lock_guard lock(g_lock);
  g_gameIsQuitting = false;
  g_instance = engine::Handle<LV_SDKMgrr>();
  SDKInitResult.clear();
  onSDKReceiveServerConfig.Clear();
}

void LV_SDKMgrr::RegisterModule() {
  static bool registered = false;
  if (registered) return;
  // Set before the registrations, so that a nested call returns instead of registering twice.
  registered = true;
  engine::World::AddStaticReset(&LV_SDKMgrr::ResetForTests);
  RegisterManagerTypes();
}

// Delivers a reply by method name without going through the type registry. True means that a
// receiver was found, not that it could use the text.
bool LV_SDKMgrr::ReceiveMessage(const std::string& method, const std::string& text) {
  using Reply = void (LV_SDKMgrr::*)(const std::string&);
  static const std::map<std::string, Reply, std::less<>> kReplies = {
      {"onVideoComplete", &LV_SDKMgrr::onVideoComplete},
      {"onVideoFailed", &LV_SDKMgrr::onVideoFailed},
      {"OnCreateVideoResult", &LV_SDKMgrr::OnCreateVideoResult},
      {"OnCreateVideoProgress", &LV_SDKMgrr::OnCreateVideoProgress},
      {"OnSharePictureResult", &LV_SDKMgrr::OnSharePictureResult},
      {"OnShareVideoResult", &LV_SDKMgrr::OnShareVideoResult},
      {"OnSaveToPhotoAlbumResultMessage", &LV_SDKMgrr::OnSaveToPhotoAlbumResultMessage},
      {"TurnFromFbCallBack", &LV_SDKMgrr::TurnFromFbCallBack},
      {"OnApplicationReceiveMemoryWarning", &LV_SDKMgrr::OnApplicationReceiveMemoryWarning},
  };
  // This reply and the next one are handled apart because their signatures differ: one takes no
  // text and the other returns a bool, so neither fits the table's member pointer type.
  if (method == "OnRewaredVideoCompleted") {
    OnRewaredVideoCompleted();
    return true;
  }
  if (method == "GetAdServerConfig") {
    GetAdServerConfig(text);
    return true;
  }
  auto it = kReplies.find(method);
  if (it == kReplies.end()) {
    LOG_WARNING("no receiver for message '" + method + "' on '" + kObjectName + "'");
    return false;
  }
  (this->*(it->second))(text);
  return true;
}

// Only forwards; the hook decides what happens to the event, and its base form below merely
// records it.
void LV_SDKMgrr::SendFlurryEvent(const std::string& eventName, const AnalyticsDict& dict) {
  _DoSendFlurryEvent(eventName, dict);
}

// Accepted and dropped: in this version these reach no service (the recorder keeps what was asked).
void LV_SDKMgrr::SendProperty(const std::string& key, const std::string& value, SDKPropertyType type) {
  platform::EventRecorder::Get().Record(platform::EventRecorder::kNotSent, "property:" + key,
                                        {{"value", value}, {"type", static_cast<int>(type)}});
}
void LV_SDKMgrr::SendLaunchEvent(const std::string& value) {
  platform::EventRecorder::Get().Record(platform::EventRecorder::kNotSent, "launch:" + value);
}

namespace {
constexpr const char* kShareSubject = "quenlow";

// The sheet's answer as the callers know it; no answer calls nothing.
platform::ShareSheet::Done SheetAnswer(std::function<void(ShareResult)> onResult) {
  return [onResult = std::move(onResult)](platform::ShareSheet::Outcome outcome) {
    using O = platform::ShareSheet::Outcome;
    // Silence means that the sheet gave no answer, so the caller's function is not called at all;
    // callers must not depend on being called back.
    if (!onResult || outcome == O::Silence) return;
    // Anything other than Shared or NotShared that gets this far is reported as Failed.
    onResult(outcome == O::Shared      ? ShareResult::Success
             : outcome == O::NotShared ? ShareResult::Cancel
                                       : ShareResult::Failed);
  };
}
}  // namespace

void LV_SDKMgrr::ShareFile(const std::string& path, std::function<void(ShareResult)> onResult) {
  // Counted before the sheet opens, so a share that the player cancels is included.
  AnalyticsEnvironment::Get().addShareCount();
  // The length test comes first because size() - 4 would wrap around for shorter paths. The match
  // is case-sensitive: "clip.mp4" is sent as a video, any other ending as a picture.
  const bool video = path.size() >= 4 && path.compare(path.size() - 4, 4, ".mp4") == 0;
  platform::ShareSheet::Get().ShareFile(video ? "video" : "picture", path, kShareSubject, kShareSubject,
                                        SheetAnswer(std::move(onResult)));
}

void LV_SDKMgrr::SharePicture(const std::string& imagePath, std::function<void(ShareResult)> onResult) {
  ShareFile(imagePath, std::move(onResult));
}

void LV_SDKMgrr::SharePictureForLongPic(const engine::Texture2D* imageTexture,
                                        std::function<void(ShareResult)> onResult) {
  AnalyticsEnvironment::Get().addShareCount();
  // A null texture does not stop the share: the sheet then receives no bytes and the name ".png".
  const std::vector<uint8_t> png = imageTexture ? imageTexture->EncodeToPNG() : std::vector<uint8_t>();
  const std::string name = (imageTexture ? imageTexture->name() : std::string()) + ".png";
  platform::ShareSheet::Get().ShareBytes("picture", name, png, kShareSubject, kShareSubject,
                                         SheetAnswer(std::move(onResult)));
}

void LV_SDKMgrr::ShareVideo(const std::string& videoPath, std::function<void(ShareResult)> onResult) {
  ShareFile(videoPath, std::move(onResult));
}

// Escapes byte by byte: "a b+c" becomes "a%20b%2Bc", and a letter that takes two bytes in UTF-8
// becomes two escapes.
std::string LV_SDKMgrr::MyEscapeURL(const std::string& url) {
  static const char* kHex = "0123456789ABCDEF";
  std::string out;
  // The bytes are read as unsigned because std::isalnum must not be given a negative value and the
  // shift below has to yield an index from 0 to 15.
  for (unsigned char c : url) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '*') out += static_cast<char>(c);
    else if (c == ' ') out += '+';
    else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  // A plus in the input has already become %2B, so each plus left here stands for a space and can
  // be replaced without harming real ones.
  return ReplaceAll(out, "+", "%20");
}

// Expects a page id and a web address joined by the separator, and opens the page in the app if
// possible, otherwise on the web. Text that is empty or lacks the separator is logged and ignored.
void LV_SDKMgrr::TurnToFaceBook(const std::string& url) {
  static const std::string kSeparator = "|brimvale|";
  if (url.empty()) {
    LOG_ERROR("SDKManager: TurnToFaceBook(): url is empty !");
    return;
  }
  if (url.find(kSeparator) == std::string::npos) {
    LOG_ERROR("SDKManager: TurnToFaceBook(): url is incorrect! url = " + url);
    return;
  }
  // For "123|brimvale|W" this is 3; the separator is 10 characters long, so the web part starts at
  // 13.
  size_t at = url.find(kSeparator);
  std::string pageId = url.substr(0, at);
  std::string web = url.substr(at + kSeparator.size());
  // The app is used only for the page id from the settings; a different page goes to the web
  // address even where the app is installed. IsInstallApp answers false on this class, so here the
  // web branch is taken.
  if (IsInstallApp(AppType::Facebook) && pageId == Settings().facebookPageId) {
    const std::string target = "fb://page/" + pageId;
    platform::UrlOpener::Get().Open(target);
    LOG_INFO("open fb by url = " + target);
    return;
  }
  if (web.empty()) return;
  // The address part comes from remote records (event links): only a web address reaches the link opener.
  if (RemoteLinkGate::OpenWebAddress(web, "SDKManager: TurnToFaceBook()")) LOG_INFO("open fb by url = " + web);
}

void LV_SDKMgrr::OnApplicationReceiveMemoryWarning(const std::string&) { onApplicationReceiveMemoryWarning.Raise(); }

bool LV_SDKMgrr::InitSDKManager() {
  AnalyticsEnvironment::Get().initPushManager();
  return true;
}
std::string LV_SDKMgrr::GetOSVersion() { return "Linux"; }
// 0 when the app was started by tapping one of its notifications, else 1.
int LV_SDKMgrr::GetEnterType() { return platform::LocalNotifications::Get().LaunchIntent() ? 0 : 1; }
void LV_SDKMgrr::Log(const std::string& text) { LOG_INFO(text); }
bool LV_SDKMgrr::CanGetIDFA() { return false; }
std::string LV_SDKMgrr::GetIDFA() { return {}; }
void LV_SDKMgrr::DeviceVibrate(DeviceVibrateLevel) {}
bool LV_SDKMgrr::CheckStoragePermission() { return true; }
bool LV_SDKMgrr::isCanCreateVideo() { return true; }
// No work is started on this class, so it triggers neither the result nor the progress reply; a
// caller waiting for one hears nothing from it.
void LV_SDKMgrr::CreateVideo(const std::string&, const std::string&, int, const std::string&) {}
void LV_SDKMgrr::OnCreateVideoResult(const std::string&) {}
void LV_SDKMgrr::OnCreateVideoProgress(const std::string&) {}
void LV_SDKMgrr::DoShareVideo(const std::string&) {}
void LV_SDKMgrr::OnShareVideoResult(const std::string&) {}
void LV_SDKMgrr::DoSharePicture(const std::string&) {}
void LV_SDKMgrr::OnSharePictureResult(const std::string&) {}
bool LV_SDKMgrr::IsInstallApp(AppType) { return false; }
bool LV_SDKMgrr::OpenApp(const std::string&) { return false; }
std::optional<std::string> LV_SDKMgrr::TryGetAppOpenURLParam() { return std::string(); }

// Reads a flat JSON object into pairs of texts: {"a":1,"b":null,"c":"x"} gives "1", no value and
// "x". A single nested object or list rejects the whole configuration, so no partial map is
// returned. Empty data gives no result and no log line, while malformed data is logged.
std::optional<ServerConfigMap> LV_SDKMgrr::ParseServerConfig(const std::string& data) {
  if (data.empty()) return std::nullopt;
  // With exceptions switched off, malformed text gives a discarded value, which is_object reports
  // as false; it therefore ends in the same error path as a wrong type.
  nlohmann::ordered_json doc = nlohmann::ordered_json::parse(data, nullptr, false);
  bool ok = doc.is_object();
  ServerConfigMap map;
  if (ok) {
    for (auto it = doc.begin(); it != doc.end() && ok; ++it) {
      const auto& v = it.value();
      // Strings are fetched directly because dump() would keep their quotation marks.
      if (v.is_string()) map.emplace_back(it.key(), v.get<std::string>());
      else if (v.is_null()) map.emplace_back(it.key(), std::nullopt);
      else if (v.is_number() || v.is_boolean()) map.emplace_back(it.key(), v.dump());
      else ok = false;  // nested objects and lists are not a flat map of texts
    }
  }
  if (!ok) {
    LOG_ERROR("广告服务器配置数据解析失败, data = " + data);
    return std::nullopt;
  }
  return map;
}

bool LV_SDKMgrr::GetAdServerConfig(const std::string& data) {
  std::optional<ServerConfigMap> map = ParseServerConfig(data);
  // Listeners are told of a failure too, by a null pointer they must check for. The map is local
  // to this call, so a listener has to copy what it wants to keep.
  if (onSDKReceiveServerConfig.HasHandlers()) onSDKReceiveServerConfig.Raise(map ? &*map : nullptr);
  // The result is false even after a successful parse, so it tells nothing about the data.
  return false;
}

bool LV_SDKMgrr::CheckSingleSDKState(const std::string&) { return false; }
bool LV_SDKMgrr::GetPushState() { return false; }
void LV_SDKMgrr::OpenPush(const std::string&, const std::string&, int) {}
void LV_SDKMgrr::ClosePush() {}
void LV_SDKMgrr::SendReturnGameByPullMsg() {}
void LV_SDKMgrr::CallAdLifeCycle(int) {}
std::string LV_SDKMgrr::GetAppVersion() { return "editor_ver"; }
std::string LV_SDKMgrr::GetSDKVersion() { return "no sdk"; }
void LV_SDKMgrr::SendEMail(const std::string&, const std::string&, const std::string&) {}

void LV_SDKMgrr::OpenEmail() {
  // Subject and body are escaped because they stand in the query part of the link, where the colon
  // of the body becomes %3A. The address is inserted as it is.
  platform::UrlOpener::Get().Open("mailto:" + emailaddres + "?subject=" + MyEscapeURL("Quenlow") +
                                  "&body=" + MyEscapeURL("Quenlow:"));
}

void LV_SDKMgrr::TurnToRate() { platform::UrlOpener::Get().Open(Settings().storePageUrl); }

bool LV_SDKMgrr::IsCanShowBanner() { return false; }
bool LV_SDKMgrr::IsCanShowInterstitialAD(const std::string&) { return false; }
bool LV_SDKMgrr::ShowInterstitialAD(const std::string&, int, int) { return false; }
bool LV_SDKMgrr::ShowOrHideBannerAD(bool, SDKTargetLayout) { return false; }
bool LV_SDKMgrr::ShowOrHideBNativeBannerAD(bool, SDKTargetLayout) { return false; }
void LV_SDKMgrr::OnRewaredVideoCompleted() {
  // The player callbacks are optional; a reply that arrives while none is set is ignored.
  if (VideoReady) VideoReady();
}
bool LV_SDKMgrr::IsCanPlayVideo(const std::string&) { return AnalyticsEnvironment::Get().isAndroid(); }
bool LV_SDKMgrr::ShowRewardVideo(const std::string&) { return false; }
void LV_SDKMgrr::onVideoComplete(const std::string&) {
  if (PlayVideoComplete) PlayVideoComplete();
}
void LV_SDKMgrr::onVideoFailed(const std::string&) {
  if (mPlayFailed) mPlayFailed();
}
void LV_SDKMgrr::HiddenAllAds() {}
bool LV_SDKMgrr::ShowOpenAd() { return false; }
// Only the Android manager hands host analytics on; here the recorder keeps what was asked, as for the properties.
void LV_SDKMgrr::_DoSendFlurryEvent(const std::string& eventName, const AnalyticsDict& dict) {
  // Starts as an object and not as null, so that an event without parameters is still recorded
  // with an empty set.
  nlohmann::ordered_json params = nlohmann::ordered_json::object();
  // Visiting the variant stores each value under its own type, so a number stays a number in the
  // record.
  for (const auto& entry : dict) std::visit([&](const auto& v) { params[entry.first] = v; }, entry.second);
  platform::EventRecorder::Get().Record(platform::EventRecorder::kNotSent, "host_event:" + eventName, params);
}
void LV_SDKMgrr::_DoSendProperty(const std::string&, const std::string&, SDKPropertyType) {}
void LV_SDKMgrr::_DoSendLaunchEvent(const std::string&) {}
void LV_SDKMgrr::OnSaveToPhotoAlbumResult(SavePhotoResult result) { onSaveToPhotoAlbumResult.Raise(result); }
void LV_SDKMgrr::SaveToPhotoAlbum(const std::vector<uint8_t>*) {}
void LV_SDKMgrr::OnSaveToPhotoAlbumResultMessage(const std::string&) {}
void LV_SDKMgrr::ShowSystemMsgWindow(const std::string&, const std::string&) {}
void LV_SDKMgrr::MarkGameInitFinish() {}

// Takes an event id and a type out of a link: "x?brimvale?c_Event_id=7&amp;c_type=2" yields "7"
// and "2". The pair is accepted only as a whole; a link that lacks either one is logged and leaves
// the stored members untouched.
void LV_SDKMgrr::TurnFromFbCallBack(const std::string& original) {
  if (original.empty()) return;
  LOG_INFO("Recieve from fb ori data: " + original);
  // Must happen before the split on "&", otherwise the second key would read "amp;c_type" and
  // match nothing.
  std::string message = ReplaceAll(original, "&amp;", "&");
  std::vector<std::string> parts = SplitOn(message, "brimvale?");
  if (parts.size() < 2) {
    LOG_ERROR("fb data error: " + message);
    return;
  }
  // Only the text between the first marker and a possible second one is read.
  std::vector<std::string> pieces = SplitOn(parts[1], "&");
  if (pieces.size() < 2) {
    LOG_ERROR("fb real data error: " + message);
    return;
  }
  // Each link is read on its own: a link holding only half of the pair must not be completed by what an earlier
  // link left. Keys are compared whole once their blanks are trimmed, so that a value or another key that merely
  // contains a key's name is not taken for it.
  std::string eventId, type;
  for (const auto& piece : pieces) {
    if (piece.empty()) continue;
    std::vector<std::string> fields = SplitOn(piece, "=");
    // A piece without "=" or without a value is skipped. Only the text up to a second "=" counts
    // as the value, so "c_type=a=b" gives "a".
    if (fields.size() < 2 || fields[1].empty()) continue;
    std::string key = Trim(fields[0]);
    // If a key appears twice, the later value replaces the earlier one.
    if (key == "c_Event_id") eventId = Trim(fields[1]);
    else if (key == "c_type") type = Trim(fields[1]);
  }
  // Tested after trimming, because a value made only of blanks passes the check in the loop and
  // becomes empty here.
  if (eventId.empty() || type.empty()) {
    LOG_ERROR("fb end data error: " + message);
    return;
  }
  mFbEventID = std::move(eventId);
  mFbType = std::move(type);
  // With a handler the pair is delivered and then cleared, so it is not left behind as if still
  // pending. Without one it stays in the members until another link replaces it.
  if (onRecieveMsgFromFb) {
    onRecieveMsgFromFb(SDKFbReturnMsg{mFbEventID, mFbType});
    mFbEventID.clear();
    mFbType.clear();
  }
}

std::string LV_SDKMgrr::GetDeepLinkInfo() { return {}; }

}  // namespace SDK
