#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "content/configuration/ConfigSections.h"
#include "engine/core/date_time.h"
#include "engine/io/codec/json.h"

// The planned reminder: the delay in hours from the latest login, and its text (none: schedule nothing).
struct PushResultInfo {
  int32_t PushHour = 0;
  std::optional<std::string> Content;
};

// The login statistics of the push plan, stored by the player save agent in its own file (keys in stored order),
// and the planning that turns them into the next reminder: the day part with the most logins, at the average
// hour of its latest logins.
struct PushRecordData {
  using TimePartType = ::TimePartType;
  // An hour list drops its oldest entry when it holds more than this before a login is appended (so up to 11).
  static constexpr int RecordMaxLen = 10;

  int32_t MorningCout = 0;
  int32_t AfternoonCout = 0;
  int32_t EveningCout = 0;
  std::vector<int32_t> MorningRecord;
  std::vector<int32_t> AfternoonRecord;
  std::vector<int32_t> EveningRecord;
  // Stored with every record; a record read back brings its own value, which an hour of 0 falls back to.
  int32_t DefaultHour = 8;

  // The latest recorded login (not stored).
  engine::DateTime mCurLoginRecord;

  // Morning 6-12, afternoon 13-18, evening 19-22, others 23 and 0-5.
  static TimePartType PartOfHour(int hour);

  // Creates the hour lists that are missing (they are plain lists here, so there is nothing to create).
  void Check() {}

  // Records `now` as a login and plans the reminder. A `now` of the smallest date is not recorded.
  PushResultInfo GetPushTime(engine::DateTime now);

  // The hours component (0..23) of the span from the later of the latest login and the device's local time to
  // `hour` o'clock on the next calendar day; hour 0 stands for DefaultHour.
  int32_t DelayToHour(int hour) const;

  BRIMVALE_JSON(PushRecordData, MorningCout, AfternoonCout, EveningCout, MorningRecord, AfternoonRecord, EveningRecord,
                DefaultHour)

 private:
  void RecordLogin(engine::DateTime now);
  static std::optional<std::string> ContentOf(TimePartType type);
};
