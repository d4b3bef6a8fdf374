#pragma once

#include <cstdint>
#include <vector>

#include "engine/io/codec/json.h"

// The login statistics of the push plan, stored by the player save agent in its own file (keys in stored order).
// The planning itself (recording a login, choosing the reminder time) joins this record with the push planner.
struct PushRecordData {
  enum class TimePartType { Morning = 0, Afternoon = 1, Evening = 2, Others = 3 };

  int32_t MorningCout = 0;
  int32_t AfternoonCout = 0;
  int32_t EveningCout = 0;
  std::vector<int32_t> MorningRecord;
  std::vector<int32_t> AfternoonRecord;
  std::vector<int32_t> EveningRecord;
  int32_t DefaultHour = 8;

  // Creates the hour lists that are missing (they are plain lists here, so there is nothing to create).
  void Check() {}

  BRIMVALE_JSON(PushRecordData, MorningCout, AfternoonCout, EveningCout, MorningRecord, AfternoonRecord, EveningRecord,
                DefaultHour)
};
