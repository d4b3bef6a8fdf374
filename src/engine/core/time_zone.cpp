/*
 * Gives the UTC offset, in seconds east, for a moment in UTC milliseconds, from a constant, the
 * operating system or a POSIX TZ rule. FromPosixRule reads the text with Reader into a PosixZone
 * holding two offsets and two Transitions. On each query PosixZone turns the transitions into UTC
 * seconds for the year in question and picks the offset that applies.
 */
#include "engine/core/time_zone.h"

#include <cctype>
#include <ctime>
#include <mutex>

#include "engine/core/date_time.h"

namespace engine {
namespace {

class FixedZone final : public TimeZone {
 public:
  FixedZone(int32_t offset, std::string name) : offset_(offset), name_(std::move(name)) {}
  int32_t OffsetSecondsAt(int64_t) const override { return offset_; }
  std::string Name() const override { return name_; }

 private:
  int32_t offset_;
  std::string name_;
};

class SystemZone final : public TimeZone {
 public:
  int32_t OffsetSecondsAt(int64_t utc_ms) const override {
    // Rounds down before 1970 too: -1 ms becomes second -1, where plain division would give 0.
    std::time_t t = static_cast<std::time_t>(utc_ms >= 0 ? utc_ms / 1000 : (utc_ms - 999) / 1000);
    std::tm local{};
    std::lock_guard lock(mutex_);  // tzset inside localtime_r reads the environment
    if (!localtime_r(&t, &local)) return 0;
    return static_cast<int32_t>(local.tm_gmtoff);
  }
  std::string Name() const override { return "system"; }

 private:
  mutable std::mutex mutex_;
};

// When a POSIX rule switches: Mm.w.d (week w of month m, day d; week 5 = last), Jn (day n of 365, no Feb 29) or
// n (day n of the year from 0), at `time` seconds after local midnight.
struct Transition {
  enum class Kind { MonthWeekDay, Julian1, Julian0 } kind = Kind::MonthWeekDay;
  int month = 0, week = 0, day = 0;
  int time = 2 * 3600;

  // Seconds since 1970 (as if UTC) of the local wall-clock moment in `year`.
  int64_t LocalSecondsIn(int year) const {
    int64_t jan1 = (DateTime::Of(year, 1, 1).Ticks() - DateTime::kUnixEpochTicks) / 10'000'000;
    int64_t day_index = 0;
    switch (kind) {
      case Kind::Julian1: {
        day_index = day - 1;
        bool leap = DaysInMonth(year, 2) == 29;
        // Jn does not count Feb 29, so J60 is March 1 in every year. In a leap year that day has
        // index 60, one more than 60 - 1; J59 stays February 28.
        if (leap && day >= 60) day_index += 1;
        break;
      }
      case Kind::Julian0: day_index = day; break;
      case Kind::MonthWeekDay: {
        DateTime first = DateTime::Of(year, month, 1);
        int first_dow = first.DayOfWeek();
        // First matching weekday of the month, then whole weeks on. For M3.2.0 in 2024, March 1 is
        // a Friday (5): 1 + (0 - 5 + 7) % 7 + 7 = 10, so March 10.
        int d = 1 + (day - first_dow + 7) % 7 + (week - 1) * 7;
        // Week 5 means the last one and can overshoot: M10.5.0 in 2024 gives 34, which the loop
        // brings back to October 27.
        int dim = DaysInMonth(year, month);
        while (d > dim) d -= 7;
        // DayOfYear and d both count from 1 and the index from 0, hence the two subtractions.
        day_index = first.DayOfYear() - 1 + d - 1;
        break;
      }
    }
    return jan1 + day_index * 86400 + time;
  }
};

class PosixZone final : public TimeZone {
 public:
  std::string rule;
  int32_t std_offset = 0;  // seconds east
  int32_t dst_offset = 0;
  bool has_dst = false;
  Transition start, end;

  int32_t OffsetSecondsAt(int64_t utc_ms) const override {
    if (!has_dst) return std_offset;
    int64_t utc_s = utc_ms >= 0 ? utc_ms / 1000 : (utc_ms - 999) / 1000;
    // The rules belong to a local year, which can differ from the UTC year near New Year: at
    // UTC+10, 20:00 UTC on December 31 is already the next year.
    int year = DateTime::FromUnixMs(utc_s * 1000 + static_cast<int64_t>(std_offset) * 1000).Year();
    // Start is given in standard local time, end in daylight local time.
    int64_t s = start.LocalSecondsIn(year) - std_offset;
    int64_t e = end.LocalSecondsIn(year) - dst_offset;
    // When the start comes after the end, as in the southern hemisphere, daylight time runs across
    // New Year, so the test looks for the standard period between e and s and negates it. The
    // start second belongs to the new period in both cases.
    bool dst = s < e ? (utc_s >= s && utc_s < e) : !(utc_s >= e && utc_s < s);
    return dst ? dst_offset : std_offset;
  }
  std::string Name() const override { return rule; }
};

struct Reader {
  std::string_view s;
  size_t i = 0;
  bool Done() const { return i >= s.size(); }
  // The zero character at the end lets callers test for a separator without checking the length
  // first.
  char Peek() const { return Done() ? '\0' : s[i]; }

  bool Name(std::string* out) {
    // The bracketed form allows digits and signs in a name, as in "<+03>-3"; the plain form takes
    // letters only, at least three.
    if (Peek() == '<') {
      size_t close = s.find('>', i);
      if (close == std::string_view::npos) return false;
      *out = std::string(s.substr(i + 1, close - i - 1));
      i = close + 1;
      return !out->empty();
    }
    size_t b = i;
    while (!Done() && std::isalpha(static_cast<unsigned char>(Peek()))) ++i;
    *out = std::string(s.substr(b, i - b));
    return out->size() >= 3;
  }
  bool Number(int* out, int max_digits = 3) {
    int v = 0, n = 0;
    // The digit limit keeps v small and leaves further digits unread, so "M123." reads month 12
    // and then fails on the missing dot.
    while (!Done() && std::isdigit(static_cast<unsigned char>(Peek())) && n < max_digits) {
      v = v * 10 + (Peek() - '0');
      ++i;
      ++n;
    }
    *out = v;
    return n > 0;
  }
  // [+-]hh[:mm[:ss]] in seconds.
  bool Time(int* seconds, bool allow_sign) {
    int sign = 1;
    if (allow_sign && (Peek() == '+' || Peek() == '-')) {
      sign = Peek() == '-' ? -1 : 1;
      ++i;
    }
    int h = 0, m = 0, sec = 0;
    if (!Number(&h)) return false;
    if (Peek() == ':') {
      ++i;
      if (!Number(&m, 2)) return false;
      if (Peek() == ':') {
        ++i;
        if (!Number(&sec, 2)) return false;
      }
    }
    // Up to 167 hours, because a switch time may lie days away from its date; zone offsets pass
    // the same check.
    if (h > 167 || m > 59 || sec > 59) return false;
    *seconds = sign * (h * 3600 + m * 60 + sec);
    return true;
  }
  bool Rule(Transition* t) {
    if (Peek() == 'M') {
      ++i;
      t->kind = Transition::Kind::MonthWeekDay;
      if (!Number(&t->month, 2) || Peek() != '.') return false;
      ++i;
      if (!Number(&t->week, 1) || Peek() != '.') return false;
      ++i;
      if (!Number(&t->day, 1)) return false;
      if (t->month < 1 || t->month > 12 || t->week < 1 || t->week > 5 || t->day > 6) return false;
    } else if (Peek() == 'J') {
      ++i;
      t->kind = Transition::Kind::Julian1;
      if (!Number(&t->day) || t->day < 1 || t->day > 365) return false;
    } else {
      t->kind = Transition::Kind::Julian0;
      if (!Number(&t->day) || t->day > 365) return false;
    }
    // Without a "/time" part the Transition keeps its default of 02:00.
    if (Peek() == '/') {
      ++i;
      if (!Time(&t->time, true)) return false;
    }
    return true;
  }
};

}  // namespace

std::shared_ptr<const TimeZone> TimeZone::Fixed(int32_t offset_seconds, std::string name) {
  return std::make_shared<FixedZone>(offset_seconds, std::move(name));
}

// Returns null if a part cannot be read. "CET-1CEST,M3.5.0,M10.5.0/3" gives a standard offset of
// 3600, a daylight offset of 7200, a start at 02:00 standard time and an end at 03:00 daylight
// time.
std::shared_ptr<const TimeZone> TimeZone::FromPosixRule(std::string_view rule) {
  auto z = std::make_shared<PosixZone>();
  z->rule = std::string(rule);
  Reader r{rule};
  std::string std_name, dst_name;
  int offset = 0;
  if (!r.Name(&std_name) || !r.Time(&offset, true)) return nullptr;
  z->std_offset = -offset;  // POSIX offsets count west
  if (r.Done()) return z;
  if (!r.Name(&dst_name)) return nullptr;
  z->has_dst = true;
  // One hour ahead of standard time unless the rule states its own daylight offset, which the next
  // block reads.
  z->dst_offset = z->std_offset + 3600;
  if (r.Peek() != ',' && !r.Done()) {
    int dst = 0;
    if (!r.Time(&dst, true)) return nullptr;
    z->dst_offset = -dst;
  }
  if (r.Done()) {
    // No rule given: the common default (second Sunday of March to first Sunday of November).
    z->start = {Transition::Kind::MonthWeekDay, 3, 2, 0, 7200};
    z->end = {Transition::Kind::MonthWeekDay, 11, 1, 0, 7200};
    return z;
  }
  if (r.Peek() != ',') return nullptr;
  ++r.i;
  if (!r.Rule(&z->start) || r.Peek() != ',') return nullptr;
  ++r.i;
  // Text left over after the second rule makes the whole string invalid.
  if (!r.Rule(&z->end) || !r.Done()) return nullptr;
  return z;
}

std::shared_ptr<const TimeZone> TimeZone::System() { return std::make_shared<SystemZone>(); }

}  // namespace engine
