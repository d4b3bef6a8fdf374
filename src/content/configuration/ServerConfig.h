#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/hubs/GameResponseArgs.h"
#include "framework/LVSingleton.h"

// The no-thanks button delay by active day, from the remote value "start;end;seconds|...".
class NoThanksConfig {
 public:
  struct ConfigInfo {
    int startActiveDay = 0;
    int endActiveDay = 0;
    float showTime = 0;
  };

  // Entries with fewer than three pieces, or pieces that are not all integers, are skipped.
  static NoThanksConfig Parse(const std::string& text);
  // The first entry with start <= day < end; the last entry when none matches; 0 for an empty table.
  float TryGetShowTime(int activeDay) const;
  const std::vector<ConfigInfo>& entries() const { return m_ConfigInfoList; }

 private:
  std::vector<ConfigInfo> m_ConfigInfoList;
};

// Remote values that take effect from the next run only; received ones are saved at the save checkpoint.
class SpecialConfig {
 public:
  static constexpr const char* kPrefsKey = "_SpecialConfig";
  static const std::vector<std::string>& Keys();  // "banner_switch", "btn_order", "resume"

  void LoadPrevious();
  void OnRefresh(bool isOnInitDefaultData);
  void OnSaveCheckPoint() const;
  // The previous run's value; none for an empty key, no saved map or an absent key.
  std::optional<std::string> GetPrevious(const std::string& key) const;

 private:
  std::map<std::string, std::string> m_SpecialConfig_current;
  std::optional<std::map<std::string, std::string>> m_SpecialConfig_previous;
  bool m_HasGetServerConfig = false;
};

// Sorted integer lists of remote values ("5;1;3" -> 1, 3, 5), cached per key for the rest of the run.
class FirebaseEventConfig {
 public:
  // Null for an empty key or a value without integers (not cached). Callers must not change the list.
  std::shared_ptr<const std::vector<int>> GetInts(const std::string& key);

 private:
  std::map<std::string, std::shared_ptr<const std::vector<int>>> m_ConfigDic_int;
};

// The next-run values, the no-thanks table and the cached lists over the remote-configuration store.
class ServerConfig : public LVSingleton<ServerConfig> {
 public:
  ~ServerConfig();
  float GetNoThanksShowtime() const;
  std::optional<std::string> GetSpecialConfig(const std::string& key) const;
  std::shared_ptr<const std::vector<int>> GetFirebase_Ints(const std::string& key);

 protected:
  void OnInit() override;

 private:
  void OnRefreshExtraConfig(std::shared_ptr<RefreshExtraConfigArgs> args);
  void RebuildNoThanks();

  SpecialConfig m_SpecialConfig;
  FirebaseEventConfig m_FirebaseEventConfig;
  std::optional<NoThanksConfig> m_NoThanksConfig;
  std::vector<std::function<void()>> m_Unsubscribe;
};
