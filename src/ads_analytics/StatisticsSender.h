#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ads_analytics/AnalyticsDict.h"

// Member names of the newer scheme's parameter keys.
enum class StatisticsBaseEvent {
  e_action = 0,
  e_source,
  e_result,
  e_status,
  e_object,
  e_scenes,
  e_retention_days,
  e_play_days
};
const char* StatisticsBaseEventName(StatisticsBaseEvent key);

// Builds the newer scheme's parameter dictionaries (keys are the base-event names, retention and play days added)
// and hands them to the SDK manager's host-analytics operation.
class StatisticsSender {
 public:
  static AnalyticsDict mSenderDict;
  static int mRetentionDays;  // -1 until computed
  static int mPlayDays;       // -1 until computed

  static void InitBaseData();
  // Null values are dropped; otherEventInfo holds key and value pairs (both must be present).
  static void Send(const std::string& eventName, const std::string* eActionValue, const std::string* eObjectValue,
                   const std::string* eSecenesValue,
                   const std::vector<std::pair<std::string, std::string>>& otherEventInfo = {});
  using BaseDict = std::vector<std::pair<StatisticsBaseEvent, std::optional<std::string>>>;
  static void Send(const std::string& eventName, const BaseDict& eventDic, bool isAddDaysInfo = true);

  static int RetentionDays() { return mRetentionDays; }
  static int PlayDays() { return mPlayDays; }
  static void ResetForTests();
};
