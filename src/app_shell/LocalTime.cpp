/*
 * Converts between UTC instants and local wall time through a clock and a zone that can each be
 * replaced at run time. NowUtcMs and OffsetAt read the replaceable pair, falling back to the
 * system's own, and the other time conversions build on them. One mutex guards both slots. Readers
 * copy the function out under the lock and call it after releasing it, so a custom clock or zone
 * may itself call LocalTime without deadlock.
 */
#include "app_shell/LocalTime.h"

#include <chrono>
#include <ctime>
#include <mutex>

namespace {

// Rounds toward negative infinity where plain division truncates toward zero: -1 ms over 1000
// gives second -1, not 0, so times before 1970 fall in the right second.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

std::mutex g_mutex;
std::function<int64_t()> g_clock;
LocalTime::Zone g_zone;

}  // namespace

int64_t LocalTime::WallSeconds(engine::DateTime date) {
  return FloorDiv(date.Ticks() - engine::DateTime::kUnixEpochTicks, engine::TimeSpan::kTicksPerSecond);
}

engine::DateTime LocalTime::FromWallSeconds(int64_t seconds) { return engine::DateTime::FromUnixMs(seconds * 1000); }

int64_t LocalTime::NowUtcMs() {
  std::function<int64_t()> clock;
  {
    std::lock_guard lock(g_mutex);
    clock = g_clock;
  }
  if (clock) return clock();
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

int64_t LocalTime::OffsetAt(int64_t utcSeconds) {
  Zone zone;
  {
    std::lock_guard lock(g_mutex);
    zone = g_zone;
  }
  return zone ? zone(utcSeconds) : SystemZone()(utcSeconds);
}

engine::DateTime LocalTime::Now() {
  int64_t ms = NowUtcMs();
  int64_t seconds = FloorDiv(ms, 1000);
  return engine::DateTime::FromUnixMs(ms + OffsetAt(seconds) * 1000);
}

engine::DateTime LocalTime::LocalFromUtcSeconds(int64_t utcSeconds) {
  return FromWallSeconds(utcSeconds + OffsetAt(utcSeconds));
}

int64_t LocalTime::UtcSecondsFromLocal(engine::DateTime local) {
  const int64_t wall = WallSeconds(local);
  // The two offsets that can apply near this wall time: the one a day before and a day after.
  const int64_t before = OffsetAt(wall - 86400), after = OffsetAt(wall + 86400);
  const int64_t first = wall - before, second = wall - after;
  // An offset fits only if the zone really uses it at the instant it yields. When +1 h becomes +2
  // h at 01:00 UTC, wall time 02:30 gives 01:30 and 00:30 UTC; neither fits, so 01:30 is returned,
  // which shows locally as 03:30.
  bool firstFits = OffsetAt(first) == before, secondFits = OffsetAt(second) == after;
  if (firstFits && secondFits) return std::min(first, second);  // repeated hour: the first occurrence
  if (firstFits) return first;
  if (secondFits) return second;
  return first;  // skipped hour: as if the earlier offset still applied
}

void LocalTime::SetClock(std::function<int64_t()> utcMs) {
  std::lock_guard lock(g_mutex);
  g_clock = std::move(utcMs);
}

void LocalTime::SetZone(Zone zone) {
  std::lock_guard lock(g_mutex);
  g_zone = std::move(zone);
}

LocalTime::Zone LocalTime::FixedZone(int64_t offsetSeconds) {
  return [offsetSeconds](int64_t) { return offsetSeconds; };
}

LocalTime::Zone LocalTime::SystemZone() {
  return [](int64_t utcSeconds) -> int64_t {
    std::time_t t = static_cast<std::time_t>(utcSeconds);
    std::tm tm{};
    // localtime_r writes into the caller's struct, so concurrent calls share no static buffer;
    // tm_gmtoff already includes daylight saving.
    localtime_r(&t, &tm);
    return tm.tm_gmtoff;
  };
}

void LocalTime::Reset() {
  std::lock_guard lock(g_mutex);
  g_clock = nullptr;
  g_zone = nullptr;
}
