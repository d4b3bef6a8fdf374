#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/date_time.h"

// The app's view of the engine's device clock and zone (engine::DeviceClock): local dates are engine::DateTime
// values read as local wall-clock time, stamps are UTC. Setting the clock or the zone here sets the engine's.
class LocalTime {
 public:
  // Seconds east of UTC at a UTC instant (seconds since 1970).
  using Zone = std::function<int64_t(int64_t utcSeconds)>;

  static engine::DateTime Now();
  static int64_t NowUtcMs();
  static int64_t OffsetAt(int64_t utcSeconds);
  // A local wall time to its UTC instant (whole seconds); a repeated hour (fall back) gives its first occurrence.
  static int64_t UtcSecondsFromLocal(engine::DateTime local);
  static engine::DateTime LocalFromUtcSeconds(int64_t utcSeconds);

  // Whole seconds of wall-clock time since 1970-01-01 00:00 (no zone applied), and back.
  static int64_t WallSeconds(engine::DateTime date);
  static engine::DateTime FromWallSeconds(int64_t seconds);
  static int64_t DayNumber(engine::DateTime date) { return date.Ticks() / engine::TimeSpan::kTicksPerDay; }

  static void SetClock(std::function<int64_t()> utcMs);
  static void SetZone(Zone zone);
  static Zone FixedZone(int64_t offsetSeconds);
  static Zone SystemZone();
  static void Reset();
};
