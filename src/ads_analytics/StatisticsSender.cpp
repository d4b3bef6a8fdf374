/*
 * Collects an event's parameters in one shared static dictionary and hands it to the SDK manager.
 * Both Send overloads clear that dictionary, fill it, add the two day counts if asked, then flush
 * it, so what one event put there is gone once the next begins. InitBaseData works the day counts
 * out once and keeps them. Send does not call it, so events sent earlier carry -1 for both.
 */
#include "ads_analytics/StatisticsSender.h"

#include "ads_analytics/AnalyticsEnvironment.h"
#include "ads_analytics/LV_SDKMgrr.h"
#include "framework/GlobalData.h"

AnalyticsDict StatisticsSender::mSenderDict;
int StatisticsSender::mRetentionDays = -1;
int StatisticsSender::mPlayDays = -1;

const char* StatisticsBaseEventName(StatisticsBaseEvent key) {
  // Indexed by the enum's numeric value, so the order here must stay that of StatisticsBaseEvent.
  static const char* const kNames[] = {"e_action", "e_source", "e_result",         "e_status",
                                       "e_object", "e_scenes", "e_retention_days", "e_play_days"};
  size_t i = static_cast<size_t>(key);
  // A value past the table yields an empty name instead of a read beyond the array.
  return i < std::size(kNames) ? kNames[i] : "";
}

void StatisticsSender::InitBaseData() {
  if (mRetentionDays == -1) {
    engine::DateTime registered;
    GlobalData::TryGetRegisterDateTime(registered);
    // Integer division drops the part day: 36 hours after registration counts as 1. A clock behind
    // the registration time gives a negative result, which is stored as 0 and so cannot be
    // mistaken for the -1 mark.
    int64_t days =
        (AnalyticsEnvironment::Get().trustedNow().Ticks() - registered.Ticks()) / engine::TimeSpan::kTicksPerDay;
    mRetentionDays = days < 0 ? 0 : static_cast<int>(days);
  }
  if (mPlayDays == -1) {
    int days = GlobalData::activeDateCount();
    mPlayDays = days < 0 ? 0 : days;
  }
}

namespace {

void AddDays() {
  StatisticsSender::mSenderDict.Add("e_retention_days", StatisticsSender::mRetentionDays);
  StatisticsSender::mSenderDict.Add("e_play_days", StatisticsSender::mPlayDays);
}

void Flush(const std::string& eventName) {
  // Reached with nothing to send when the day counts are switched off and the caller gave no
  // values.
  if (StatisticsSender::mSenderDict.empty()) return;
  if (SDK::LV_SDKMgrr* sdk = SDK::LV_SDKMgrr::Instance())
    sdk->_DoSendFlurryEvent(eventName, StatisticsSender::mSenderDict);
}

}  // namespace

void StatisticsSender::Send(const std::string& eventName, const std::string* eActionValue,
                            const std::string* eObjectValue, const std::string* eSecenesValue,
                            const std::vector<std::pair<std::string, std::string>>& otherEventInfo) {
  mSenderDict.Clear();
  if (eActionValue) mSenderDict.Add("e_action", *eActionValue);
  if (eObjectValue) mSenderDict.Add("e_object", *eObjectValue);
  if (eSecenesValue) mSenderDict.Add("e_scenes", *eSecenesValue);
  AddDays();
  for (const auto& [key, value] : otherEventInfo) mSenderDict.Add(key, value);
  Flush(eventName);
}

void StatisticsSender::Send(const std::string& eventName, const BaseDict& eventDic, bool isAddDaysInfo) {
  mSenderDict.Clear();
  for (const auto& [key, value] : eventDic)
    if (value) mSenderDict.Add(StatisticsBaseEventName(key), *value);
  if (isAddDaysInfo) AddDays();
  Flush(eventName);
}

void StatisticsSender::ResetForTests() {
  mSenderDict.Clear();
  mRetentionDays = -1;
  mPlayDays = -1;
}
