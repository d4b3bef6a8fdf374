#pragma once

#include <string>

#include "engine/io/codec/json.h"

// The local counters of the threshold analytics, saved as JSON of these fields in this order. Day counters count
// on the day of their start date ("2024-3-7").
struct LV_StatisticsConfig {
  float paintTime_day = 0;
  std::string paintTime_day_startDate;
  int enterPaintCount_total = 0;
  int enterPaintCount_day = 0;
  std::string enterPaintCount_day_startDate;
  int finishPaintCount_total = 0;
  int finishPaintCount_day = 0;
  std::string finishPaintCount_day_startDate;
  int useHintCount_total = 0;
  int useHintCount_once = 0;
  int useHintCount_day = 0;
  std::string useHintCount_day_startDate;
  int fbEventGetCount_total = 0;

  // Resets each day counter whose date is empty or an earlier day, and the per-picture hint count.
  void CheckAndReset();
  // True when the local now is at least one whole day after the date (a text that is no date counts as old).
  static bool IsOverDay(const std::string& dateStr);
  static std::string GetNowDateTimeStr();

  BRIMVALE_JSON(LV_StatisticsConfig, paintTime_day, paintTime_day_startDate, enterPaintCount_total, enterPaintCount_day,
                enterPaintCount_day_startDate, finishPaintCount_total, finishPaintCount_day,
                finishPaintCount_day_startDate, useHintCount_total, useHintCount_once, useHintCount_day,
                useHintCount_day_startDate, fbEventGetCount_total)
};
