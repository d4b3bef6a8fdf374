#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "ads_analytics/LV_SDKMgrr.h"
#include "framework/IExtraConfig.h"
#include "framework/hubs/GameResponse.h"

// The extra configuration: switches, counts and seconds that the host sends as the ad server configuration,
// over built-in defaults. Values are texts; the typed getters leave the caller's value in place when a value is
// missing or unreadable. Every change is announced by GameResponse::Common::onRefreshExtraConfig. Main thread.
class ExtraConfigManager final : public IExtraConfig {
 public:
  static ExtraConfigManager& Instance();
  static void ResetForTests();

  // Counts the active day, sets the defaults, subscribes to the server configuration and the data-load end.
  void Init();

  std::optional<std::string> GetConfigStr(const std::string& key, const std::string& subKey) const override;
  std::optional<std::string> GetConfigStr_NoSubKey(const std::string& key) const override;
  void GetInt(const std::string& key, const std::string& subKey, int& result) const override;
  void GetFloat(const std::string& key, const std::string& subKey, float& result) const override;
  void GetInt_NoSubKey(const std::string& key, int& result) const override;
  void GetFloat_NoSubKey(const std::string& key, float& result) const override;
  // Makes this manager the extra configuration the layers below read (IExtraConfig::Current).
  static void InstallAsCurrent();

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
