#pragma once

#include <compare>
#include <cstdint>
#include <functional>
#include <string>

// A local wall-clock date and time, in ticks of 100 ns since 0001-01-01 00:00 (the form stored dates use).
struct DateTime {
  static constexpr int64_t kTicksPerSecond = 10'000'000;
  static constexpr int64_t kTicksPerDay = 86'400 * kTicksPerSecond;
  static constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;

  int64_t ticks = 0;

  static DateTime FromDate(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
  // Whole seconds of wall-clock time since 1970-01-01 00:00 (no zone applied).
  static DateTime FromWallSeconds(int64_t seconds);
  int64_t WallSeconds() const;

  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const;
  int Minute() const;
  int Second() const;
  DateTime Date() const;  // midnight of the same calendar day
  int64_t DayNumber() const { return ticks / kTicksPerDay; }
  DateTime AddSeconds(int64_t seconds) const { return {ticks + seconds * kTicksPerSecond}; }

  auto operator<=>(const DateTime&) const = default;
};

// The device's clock and time zone as the app sees them. The clock and the zone are injectable (tests cross a
// daylight-saving change with a zone of their own).
class LocalTime {
 public:
  // Seconds east of UTC at a UTC instant (seconds since 1970).
  using Zone = std::function<int64_t(int64_t utcSeconds)>;

  static DateTime Now();
  static int64_t NowUtcMs();
  static int64_t OffsetAt(int64_t utcSeconds);
  // A local wall time to its UTC instant. A wall time the zone skips (spring forward) maps as if the earlier
  // offset still applied; a repeated one (fall back) to its first occurrence.
  static int64_t UtcSecondsFromLocal(DateTime local);
  static DateTime LocalFromUtcSeconds(int64_t utcSeconds);

  static void SetClock(std::function<int64_t()> utcMs);
  static void SetZone(Zone zone);
  static Zone FixedZone(int64_t offsetSeconds);
  static Zone SystemZone();
  static void Reset();
};
