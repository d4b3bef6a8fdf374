#pragma once

#include <memory>
#include <string>
#include <vector>

// The back-to-app table: by game time since start, how long the app must have been away before an interstitial
// and whether it may show at once. Text form "start;end;backDuration;mode|..." (mode 1: not shown directly).
class InterstitialTimeIntervalConfig {
 public:
  struct ConfigInfo {
    float startTime = 0, endTime = 0, backDuration = 0;
    bool showDirectly = true;
  };
  // Malformed items (fewer than 4 fields, or not all integers) are skipped; none left gives an empty table.
  static std::shared_ptr<InterstitialTimeIntervalConfig> Create(const std::string& str);
  // Empty: false, -1, true. Else the first entry with start <= time < end, else the last one.
  bool TryGetBackDurationAndShowType(float currentGameTime, float& backDuration, bool& showDirectly) const;

  std::vector<ConfigInfo> m_ConfigInfoList;
};
