#pragma once

#include <optional>
#include <string>
#include <vector>

enum class VersionCompareResult { Bigger, Smaller, Equal };

// The app version check. In this version no comparison ever says Bigger or Smaller, and the callers (version
// update analytics, the banner's build filter) rely on that.
class GameVersion {
 public:
  static std::vector<int> m_CurrentVersionNumbers;

  static void Init();
  static std::optional<std::vector<int>> ParseVersion(const std::string& version);
  static VersionCompareResult CompareVersion(const std::string& version);
};
