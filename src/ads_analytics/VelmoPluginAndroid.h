#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "ads_analytics/VelmoListener.h"
#include "engine/core/routine.h"

namespace engine::net {
class WebRequest;
}
namespace platform {
class HostPlugin;
}
struct PlayerEventInfo;

// The recommendation service's answer (keys are the field names).
struct recommendServerData {
  std::string code;
  std::string msg;
  std::vector<std::string> data;  // picture ids; an answer without the list counts as an empty one
};

// The bridge to the app's own recommendation plug-in. Three operations are live and give fixed answers; the rest
// (the data-load hook, the account-id and country routines, event forwarding to the plug-in, request signing, the
// answer reader and the listener) is built but nothing in the app calls it, and the plug-in object is never obtained
// in the running app. Main thread; the event cache is guarded by its own lock.
class VelmoPluginAndroid {
 public:
  static constexpr const char* CLASS_NAME = "com.android.util.velmoplugin.VelmoPlugin";
  // "No list" is the empty list.
  using RecommendReply = std::function<void(bool success, const std::vector<std::string>& picIds)>;

  struct FireBaseEvent {
    std::string m_eventName, filename, parameters;
  };

  // The service's credentials and the three web addresses, all settings, empty by default. The secret (SK) is never
  // logged, shown, recorded or saved.
  struct Settings {
    std::string AK, SK, appId;
    std::string recommendURL, ipEchoURL, geoURL;
  };
  static void Configure(Settings settings);
  static const Settings& CurrentSettings();

  // The live operations.
  // Calls onComplete (when given) at once with false and no list: no service answers in this version.
  static void GetRecommendPicture(int size, const RecommendReply& onComplete);
  static void InitRecommenderSDK(const std::shared_ptr<ZuruzodBannerCallBack>& callback);
  // Noted under "not_sent" in the event record; nothing else.
  static void SendEventToRecommender(const std::string& eventName, const std::string& filename,
                                     const std::string& parameter, const std::string& parameter2);

  // The dormant operations.
  // Asks the host for the plug-in object; false when the host does not know the class.
  static bool ObtainPluginObject();
  static void CreateListener(std::shared_ptr<ZuruzodBannerCallBack> callback);
  static void setListener();
  static void OnDataManagerLoadEnd();
  static void OnUserIDAttributeFetch(const std::string& id);
  static void CallInitializedMethods();
  static void logEvent(const std::string& eventId, const std::map<std::string, std::string>& dict);
  // Base64 of the HMAC-SHA256 of raw keyed with sk (none counts as empty).
  [[nodiscard]] static std::string HS256(const std::string& raw, const std::string* sk);
  // HS256 of AK + "," + appId + "," + sign_time, keyed with SK.
  [[nodiscard]] static std::string String2Sign(const std::string& sign_time);
  // Waits for the request, then reads the service's answer and calls onComplete.
  static engine::Routine CheckRecommendResult(std::shared_ptr<engine::net::WebRequest> loader,
                                              RecommendReply onComplete);
  // The designed handler of a recommendation answer: the ids the catalogue takes into its "Special" class are
  // raised for the gallery, then the whole list for the finish panel.
  static void OnRecommendPictures(bool success, const std::vector<std::string>& picIds);

  // Reads the service's answer; none (with the reason) when the text is no such record.
  [[nodiscard]] static std::optional<recommendServerData> ReadRecommendAnswer(const std::string& body,
                                                                              std::string& error);
  // The address the IP-echo answer names: a trimmed IPv4 or IPv6 literal, else none.
  [[nodiscard]] static std::optional<std::string> EchoedAddress(const std::string& answer);
  // The country lookup: the device's public address, then its country from the geolocation service.
  static engine::Routine IpDemand();

  // The class-wide state (tests read it).
  struct State {
    bool isInit = false;
    bool isDataLoaded = false;
    std::string _tempAccountID;
    std::string s_appId, version, country, platform, accountId, mobile_brand_name, mobile_model_name,
        mobile_marketing_name, mobile_os_hardware_model;
    std::vector<FireBaseEvent> eventCache;
    platform::HostPlugin* m_androidJavaObject = nullptr;
    std::shared_ptr<VelmoListener> m_VelmoListener;
  };
  static State& state();
  static std::mutex& eventCacheLock();
  // The player save's record the bridge fills (the data manager's loaded save); null while there is none.
  static PlayerEventInfo* PlayerRecord();
  // Back to the start of a run (world reset).
  static void Reset();

 private:
  static engine::Routine Wait2CallInitializedMethods();
  static engine::Routine Wait2AccounIDFetch();
  static engine::Routine WaitDataThenSetAccount();
};
