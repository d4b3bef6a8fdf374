#include "app_shell/LocalTime.h"

#include <chrono>
#include <ctime>
#include <mutex>

namespace {

// Days from 1970-01-01 of a civil date, and back (proleptic Gregorian).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void CivilFromDays(int64_t z, int& year, int& month, int& day) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t y = static_cast<int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = static_cast<int>(y + (month <= 2));
}

int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

std::mutex g_mutex;
std::function<int64_t()> g_clock;
LocalTime::Zone g_zone;

}  // namespace

DateTime DateTime::FromDate(int year, int month, int day, int hour, int minute, int second) {
  int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
  return FromWallSeconds(days * 86400 + hour * 3600 + minute * 60 + second);
}

DateTime DateTime::FromWallSeconds(int64_t seconds) { return {kUnixEpochTicks + seconds * kTicksPerSecond}; }

int64_t DateTime::WallSeconds() const { return FloorDiv(ticks - kUnixEpochTicks, kTicksPerSecond); }

int DateTime::Year() const {
  int y, m, d;
  CivilFromDays(FloorDiv(WallSeconds(), 86400), y, m, d);
  return y;
}
int DateTime::Month() const {
  int y, m, d;
  CivilFromDays(FloorDiv(WallSeconds(), 86400), y, m, d);
  return m;
}
int DateTime::Day() const {
  int y, m, d;
  CivilFromDays(FloorDiv(WallSeconds(), 86400), y, m, d);
  return d;
}
int DateTime::Hour() const { return static_cast<int>((ticks / kTicksPerSecond / 3600) % 24); }
int DateTime::Minute() const { return static_cast<int>((ticks / kTicksPerSecond / 60) % 60); }
int DateTime::Second() const { return static_cast<int>((ticks / kTicksPerSecond) % 60); }
DateTime DateTime::Date() const { return {ticks - ticks % kTicksPerDay}; }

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

DateTime LocalTime::Now() { return LocalFromUtcSeconds(FloorDiv(NowUtcMs(), 1000)).AddSeconds(0); }

DateTime LocalTime::LocalFromUtcSeconds(int64_t utcSeconds) {
  return DateTime::FromWallSeconds(utcSeconds + OffsetAt(utcSeconds));
}

int64_t LocalTime::UtcSecondsFromLocal(DateTime local) {
  const int64_t wall = local.WallSeconds();
  // The two offsets that can apply near this wall time: the one a day before and a day after.
  const int64_t before = OffsetAt(wall - 86400), after = OffsetAt(wall + 86400);
  const int64_t first = wall - before, second = wall - after;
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
    localtime_r(&t, &tm);
    return tm.tm_gmtoff;
  };
}

void LocalTime::Reset() {
  std::lock_guard lock(g_mutex);
  g_clock = nullptr;
  g_zone = nullptr;
}
