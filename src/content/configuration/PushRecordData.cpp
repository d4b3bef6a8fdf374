/*
 * Counts logins by part of the day and plans the next reminder from them. GetPushTime records the
 * login first, then picks a day part and an hour, turns the hour into a delay and asks the push
 * agent for the text. The login must be recorded first because both the counts and the base time
 * of the delay depend on it.
 */
#include "content/configuration/PushRecordData.h"

#include <algorithm>

#include "framework/time/LocalTime.h"
#include "content/catalogue/DataManager.h"
#include "content/agents/LV_TuisongConfigAgent.h"
#include "engine/core/application.h"

TimePartType PushRecordData::PartOfHour(int hour) {
  if (hour >= 6 && hour <= 12) return TimePartType::Morning;
  if (hour >= 13 && hour <= 18) return TimePartType::Afternoon;
  if (hour >= 19 && hour <= 22) return TimePartType::Evening;
  return TimePartType::Others;
}

void PushRecordData::RecordLogin(engine::DateTime now) {
  if (now == engine::DateTime()) return;
  mCurLoginRecord = now;
  const int hour = now.Hour();
  int32_t* count = nullptr;
  std::vector<int32_t>* record = nullptr;
  switch (PartOfHour(hour)) {
    case TimePartType::Morning: count = &MorningCout, record = &MorningRecord; break;
    case TimePartType::Afternoon: count = &AfternoonCout, record = &AfternoonRecord; break;
    case TimePartType::Evening: count = &EveningCout, record = &EveningRecord; break;
    // A login at 23:00 or 03:00 has already moved mCurLoginRecord but adds to no count or hour
    // list.
    case TimePartType::Others: return;
  }
  ++*count;
  if (record->size() > static_cast<size_t>(RecordMaxLen)) record->erase(record->begin());
  record->push_back(hour);
}

int32_t PushRecordData::DelayToHour(int hour) const {
  const engine::DateTime base = std::max(mCurLoginRecord, LocalTime::Now());
  if (hour == 0) hour = DefaultHour;
  // With a base of 7 March 21:30 and hour 9, the target is 8 March 09:00; the span is 11 h 30 min
  // and the result 11.
  const engine::DateTime target = base.Date().AddHours(hour).AddDays(1);
  return (target - base).Hours();
}

std::optional<std::string> PushRecordData::ContentOf(TimePartType type) {
  DataManager* data = DataManager::InstanceNotAutoCreate();
  LV_TuisongConfigAgent* agent = data ? data->pushInfoProxy() : nullptr;
  return agent ? agent->GetPushContentByType(type) : std::nullopt;
}

PushResultInfo PushRecordData::GetPushTime(engine::DateTime now) {
  RecordLogin(now);
  PushResultInfo result;
  // Still possible after RecordLogin, when the logins so far all fell into Others.
  if (MorningCout == 0 && AfternoonCout == 0 && EveningCout == 0) {
    // One hour from each counted part: 10 is morning, 14 afternoon and 21 evening.
    static constexpr int kStandardHours[] = {10, 14, 21};
    const int hour = kStandardHours[engine::Random::Range(0, 3)];
    result.PushHour = DelayToHour(hour);
    result.Content = ContentOf(PartOfHour(hour));
    return result;
  }
  TimePartType part;
  const std::vector<int32_t>* record;
  // Evening wins every tie it is part of, and morning wins a tie with afternoon: counts 3, 3, 1
  // choose morning.
  if (EveningCout >= MorningCout && EveningCout >= AfternoonCout) {
    part = TimePartType::Evening, record = &EveningRecord;
  } else if (MorningCout < AfternoonCout) {
    part = TimePartType::Afternoon, record = &AfternoonRecord;
  } else {
    part = TimePartType::Morning, record = &MorningRecord;
  }
  result.Content = ContentOf(part);
  // A stored record can hold counts without its hour lists; the reminder then falls back to the default hour.
  int hour = 0;
  if (!record->empty()) {
    int64_t sum = 0;
    for (int32_t h : *record) sum += h;
    // Integer division drops the fraction: hours 8, 9, 9 sum to 26 and give 8.
    hour = static_cast<int>(sum / static_cast<int64_t>(record->size()));
  }
  result.PushHour = DelayToHour(hour);
  return result;
}
