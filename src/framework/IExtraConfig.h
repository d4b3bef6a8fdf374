#pragma once

#include <functional>
#include <optional>
#include <string>

// The read side of the extra configuration (switches, counts and seconds from the host's ad server configuration)
// for the layers below the services, which own it. The typed getters leave the caller's value in place when a
// value is missing or unreadable. Until the services set the source, and after a world reset, every value is
// missing. Main thread.
class IExtraConfig {
 public:
  virtual ~IExtraConfig() = default;

  virtual std::optional<std::string> GetConfigStr(const std::string& key, const std::string& subKey) const = 0;
  virtual std::optional<std::string> GetConfigStr_NoSubKey(const std::string& key) const = 0;
  virtual void GetInt(const std::string& key, const std::string& subKey, int& result) const = 0;
  virtual void GetFloat(const std::string& key, const std::string& subKey, float& result) const = 0;
  virtual void GetInt_NoSubKey(const std::string& key, int& result) const = 0;
  virtual void GetFloat_NoSubKey(const std::string& key, float& result) const = 0;

  // The configuration in force: the source's answer, or the "all missing" one.
  static const IExtraConfig& Current();
  // Asked at every Current(), so the owner may replace its instance (a test's fresh start) without telling.
  // Null restores "all missing".
  using Source = std::function<const IExtraConfig&()>;
  static void SetSource(Source source);
};
