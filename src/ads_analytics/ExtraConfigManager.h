#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "ads_analytics/LV_SDKMgrr.h"
#include "framework/hubs/GameResponse.h"

// The extra configuration: switches, counts and seconds that the host sends as the ad server configuration,
// over built-in defaults. Values are texts; the typed getters leave the caller's value in place when a value is
// missing or unreadable. Every change is announced by GameResponse::Common::onRefreshExtraConfig. Main thread.
class ExtraConfigManager {
 public:
  static ExtraConfigManager& Instance();
  static void ResetForTests();

  // Counts the active day, sets the defaults, subscribes to the server configuration and the data-load end.
  void Init();

  std::optional<std::string> GetConfigStr(const std::string& key, const std::string& subKey) const;
  std::optional<std::string> GetConfigStr_NoSubKey(const std::string& key) const;
  void GetInt(const std::string& key, const std::string& subKey, int& result) const;
  void GetFloat(const std::string& key, const std::string& subKey, float& result) const;
  void GetInt_NoSubKey(const std::string& key, int& result) const;
  void GetFloat_NoSubKey(const std::string& key, float& result) const;

  void OnSDKReceiveServerConfig(const SDK::ServerConfigMap* msgDic);
  // The data load finished: the new-user or version-update analytics event.
  void OnDataInitFinish();

  static const std::vector<std::string>& GroupKeys();

 private:
  ExtraConfigManager() = default;
  void CountActiveDay();
  void SetDefaults();

  std::map<std::string, std::map<std::string, std::string>> m_AdConfig_SubKey_Dic;
  std::map<std::string, std::string> m_AdConfig_NoSubKey_Dic;
  engine::Delegate<const SDK::ServerConfigMap*>::Token serverToken_ = 0;
  engine::Delegate<std::shared_ptr<DataInitFinishArgs>>::Token dataInitToken_ = 0;
  bool inited_ = false;
};
