/*
 * Indexes the daily pictures of the configuration in use and works out whether today's reward
 * still has to be collected. Load runs in a fixed order: LoadDaily fills two dictionaries and two
 * date-sorted lists, LoadTime takes the current time, and JudgeHaveGotReward needs both. The
 * configuration must therefore be chosen before Load. Afterwards Tick carries the time forward,
 * and the lookups answer from the agent's own copies of the records.
 */
#include "content/agents/LV_DailyConfigAgent.h"

#include <algorithm>

#include "framework/GameUtil.h"
#include "framework/GlobalData.h"
#include "content/catalogue/DataHelper.h"
#include "content/catalogue/DataManager.h"
#include "content/configuration/LV_ConfigExtension.h"
#include "content/configuration/TotalConfigData.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "storage/StorageName.h"

namespace {

bool SameDay(engine::DateTime a, engine::DateTime b) { return a.Date() == b.Date(); }

// GetDailyRange and GetTodayDailyRange read the first and last elements as the range, so they
// depend on this order.
void SortByDate(std::vector<DailyConfig>& list) {
  std::stable_sort(list.begin(), list.end(),
                   [](const DailyConfig& a, const DailyConfig& b) { return a.date < b.date; });
}

}  // namespace

void LV_DailyConfigAgent::Load() {
  LoadDaily();
  LoadTime();
  JudgeHaveGotReward();
  m_IsDone = true;
}

// The time of day is cut off first, so 08:00 and 23:00 of one day give the same key.
int64_t LV_DailyConfigAgent::DayKey(engine::DateTime date) { return GameUtil::GetTimestampFromDateTime(date.Date()); }

// The picture is tested before anything is inserted, so a refused record leaves no trace in any
// container. The day must be tested by the caller: emplace would keep the old entry silently while
// the list grew.
bool LV_DailyConfigAgent::Index(const DailyConfig& record) {
  if (m_DailyDataDic_PicNameIDKey.contains(record.picNameID)) {
    LOG_WARNING("DailyDataProxy: LoadDaily(): the same key in m_DailyDataDic_PicNameIDKey! picNameID = " +
                StorageName::Printable(record.picNameID));
    return false;
  }
  m_DailyDataDic_DateKey.emplace(DayKey(record.date), record);
  m_DailyDataDic_PicNameIDKey.emplace(record.picNameID, record);
  m_DailyDataList.push_back(record);
  return true;
}

void LV_DailyConfigAgent::LoadDaily() {
  const TotalConfigData* config = DataManager::CurrentConfig();
  if (!config || config->dailyDatas.empty()) return;
  for (const DailyConfig& record : config->dailyDatas) {
    const int64_t key = DayKey(record.date);
    // The first record of a day wins; later ones are logged and skipped.
    if (m_DailyDataDic_DateKey.contains(key)) {
      LOG_WARNING("DailyDataProxy: LoadDaily(): the same key in m_DailyDataDic_DateKey! date = " +
                  record.date.ToString() + ", timestamp = " + std::to_string(key));
      continue;
    }
    if (Index(record) && LV_ConfigExtension::IsDateValid(&record)) m_TodayDailyDataList.push_back(record);
  }
  SortByDate(m_DailyDataList);
  SortByDate(m_TodayDailyDataList);
}

void LV_DailyConfigAgent::LoadTime() {
  m_nowTime = DataHelper::GetNowTimeExactly();
  m_tickTime = true;
  m_preRealTime = engine::Time::Real();
}

// Adds the real time passed since the last call: from 100.0 to 100.5 the time moves on half a
// second. The reference is then renewed so that no span counts twice. Does nothing before
// LoadTime.
void LV_DailyConfigAgent::Tick() {
  if (!m_tickTime) return;
  const double real = engine::Time::Real();
  m_nowTime = m_nowTime.AddSeconds(real - m_preRealTime);
  m_preRealTime = real;
}

void LV_DailyConfigAgent::JudgeHaveGotReward() {
  const std::optional<DailyRangeInfo> range = GetDailyRange();
  if (SameDay(m_nowTime, GlobalData::lastCollectRewardTime())) {
    m_haveGotReward = true;
  } else if (!range) {
    // No daily picture is configured at all, so there is nothing to collect today.
    m_haveGotReward = true;
  } else {
    // Once the last configured day is over nothing is left to collect: with day 10 as the last,
    // day 10 gives false and day 11 true.
    m_haveGotReward = range->endDate.Date() < m_nowTime.Date();
  }
  m_tomorrowTime = m_nowTime.Date().AddDays(1);
}

std::optional<DailyRangeInfo> LV_DailyConfigAgent::GetDailyRange() const {
  if (m_DailyDataList.empty()) return std::nullopt;
  return DailyRangeInfo{m_DailyDataList.front().date, m_DailyDataList.back().date};
}

std::optional<DailyRangeInfo> LV_DailyConfigAgent::GetTodayDailyRange() const {
  if (m_TodayDailyDataList.empty()) return std::nullopt;
  return DailyRangeInfo{m_TodayDailyDataList.front().date, m_TodayDailyDataList.back().date};
}

// Null for an empty or unknown name; otherwise a pointer into the agent's dictionary, not into the
// configuration.
const DailyConfig* LV_DailyConfigAgent::GetDailyData(const std::string& picNameID) const {
  if (picNameID.empty()) return nullptr;
  auto it = m_DailyDataDic_PicNameIDKey.find(picNameID);
  return it == m_DailyDataDic_PicNameIDKey.end() ? nullptr : &it->second;
}

const DailyConfig* LV_DailyConfigAgent::GetDailyData(int year, int month, int day) const {
  const std::optional<engine::DateTime> date = engine::DateTime::FromParts(year, month, day);
  // Parts that form no date, and days without a record, both give null.
  if (!date) return nullptr;
  auto it = m_DailyDataDic_DateKey.find(DayKey(*date));
  return it == m_DailyDataDic_DateKey.end() ? nullptr : &it->second;
}

// True means that the configuration has a record for that day, including one that was indexed
// before; it does not mean that something was added.
bool LV_DailyConfigAgent::AddDailyConfigure(engine::DateTime dt) {
  const TotalConfigData* config = DataManager::CurrentConfig();
  if (!config || config->dailyDatas.empty()) return false;
  auto record = std::find_if(config->dailyDatas.begin(), config->dailyDatas.end(),
                             [&](const DailyConfig& d) { return SameDay(d.date, dt); });
  if (record == config->dailyDatas.end()) return false;
  // A day added later joins the full list only: neither list is sorted again.
  if (!m_DailyDataDic_DateKey.contains(DayKey(record->date))) Index(*record);
  return true;
}
