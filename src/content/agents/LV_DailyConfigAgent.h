#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "content/configuration/ConfigSections.h"
#include "content/agents/LV_ConfigAgent.h"
#include "engine/core/date_time.h"

// The daily pictures: one picture per calendar day from the document's Daily section, indexed by day and by
// picture, with a "now" of its own that starts at the trusted time and moves only when Tick runs. The data
// manager of this version does not create it; it loads like any other agent when something does.
class LV_DailyConfigAgent : public LV_ConfigAgent {
 public:
  // Indexes the section, takes the trusted time, judges today's reward; then done.
  void Load() override;
  void LoadDaily();
  void LoadTime();
  // Advances "now" by the real seconds since the last advance (once LoadTime ran).
  void Tick();
  void JudgeHaveGotReward();

  // None without records; else the first and the last record's dates.
  std::optional<DailyRangeInfo> GetDailyRange() const;
  // The same over the records already valid.
  std::optional<DailyRangeInfo> GetTodayDailyRange() const;
  const DailyConfig* GetDailyData(const std::string& picNameID) const;
  const DailyConfig* GetDailyData(int year, int month, int day) const;
  // True when the section has a record for that day (indexed now, or before).
  bool AddDailyConfigure(engine::DateTime dt);
  engine::DateTime NowTime() const { return m_nowTime; }

  const std::vector<DailyConfig>& DailyDataList() const { return m_DailyDataList; }
  const std::vector<DailyConfig>& TodayDailyDataList() const { return m_TodayDailyDataList; }

  bool m_haveGotReward = false;
  engine::DateTime m_tomorrowTime;

 private:
  // Unix seconds of the day's local midnight.
  static int64_t DayKey(engine::DateTime date);
  // Indexes a record whose day is not taken yet; false (with a warning) when its picture already has a day.
  bool Index(const DailyConfig& record);

  std::vector<DailyConfig> m_DailyDataList;
  std::vector<DailyConfig> m_TodayDailyDataList;
  std::unordered_map<int64_t, DailyConfig> m_DailyDataDic_DateKey;
  std::unordered_map<std::string, DailyConfig> m_DailyDataDic_PicNameIDKey;
  engine::DateTime m_nowTime;
  double m_preRealTime = 0;
  bool m_tickTime = false;
};
