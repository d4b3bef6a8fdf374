/*
 * Converts between calendar parts and a single tick count, which is all a DateTime stores. Parsing
 * checks the shape of the text and leaves ranges to FromParts; getters and month arithmetic divide
 * ticks into days and turn those back into a civil date.
 */
#include "engine/core/date_time.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>

namespace engine {
namespace {

// Days since 0001-01-01 of a civil date, and back (the proleptic Gregorian calendar), through the
// well-known day count relative to 1970-01-01.
constexpr int64_t kDaysFromYearOneTo1970 = 719162;

// Counts years from 1 March, so a leap day is the last day of its year and month offsets need no
// leap test. For 1970-01-01, y becomes 1969, era 4, yoe 369, doy 306 and doe 135080; 4 * 146097 +
// 135080 is 719468, so the result is 719162.
int64_t DaysFromCivil(int64_t y, int m, int d) {
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  // Gives the days before the month, counted from March: for 1 May, (153 * 2 + 2) / 5 is 61, the
  // length of March and April.
  const int64_t doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468 + kDaysFromYearOneTo1970;
}

struct Civil {
  int year, month, day;
};

// Undoes DaysFromCivil. Day 0 gives z 306, era 0, yoe 0 and doy 306, then mp 10 and d 1, which is
// January; the year is raised to 1.
Civil CivilFromDays(int64_t days) {
  const int64_t z = days - kDaysFromYearOneTo1970 + 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  // Takes the leap days out before dividing by 365. On the last day of an era, doe 146096 becomes
  // 145999 and gives year 399; a plain division would give 400.
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  // January and February belong to the March-based year that began in the previous calendar year,
  // hence the added 1.
  return {static_cast<int>(yoe + era * 400 + (m <= 2)), m, d};
}

bool IsLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// Reads an unsigned number of 1..max_digits digits at text[pos].
bool ReadNumber(std::string_view text, size_t& pos, int max_digits, int& out) {
  size_t start = pos;
  while (pos < text.size() && pos - start < static_cast<size_t>(max_digits) &&
         std::isdigit(static_cast<unsigned char>(text[pos]))) {
    ++pos;
  }
  if (pos == start) return false;
  // Callers ask for at most four digits, so the value fits an int.
  std::from_chars(text.data() + start, text.data() + pos, out);
  return true;
}

}  // namespace

int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

std::optional<DateTime> DateTime::FromParts(int year, int month, int day, int hour, int minute, int second,
                                            int millisecond) {
  // The month is tested before DaysInMonth is called, and the day against that month's real
  // length: 29 February passes in 2024 but not in 2023.
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || hour < 0 ||
      hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 || millisecond > 999) {
    return std::nullopt;
  }
  int64_t ticks = DaysFromCivil(year, month, day) * TimeSpan::kTicksPerDay + hour * TimeSpan::kTicksPerHour +
                  minute * TimeSpan::kTicksPerMinute + second * TimeSpan::kTicksPerSecond +
                  millisecond * TimeSpan::kTicksPerMillisecond;
  return DateTime(ticks);
}

DateTime DateTime::Of(int year, int month, int day, int hour, int minute, int second) {
  return FromParts(year, month, day, hour, minute, second).value_or(DateTime());
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  size_t pos = 0;
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, millisecond = 0;
  // The year needs exactly four digits; "987-01-01" stops at position 3 and is refused.
  if (!ReadNumber(text, pos, 4, year) || pos != 4) return std::nullopt;
  if (pos >= text.size() || (text[pos] != '-' && text[pos] != '/')) return std::nullopt;
  const char separator = text[pos++];
  // The second separator must match the first, so "2024-01/05" is refused.
  if (!ReadNumber(text, pos, 2, month) || pos >= text.size() || text[pos++] != separator) return std::nullopt;
  if (!ReadNumber(text, pos, 2, day)) return std::nullopt;
  if (pos < text.size()) {
    if (text[pos] != ' ' && text[pos] != 'T') return std::nullopt;
    ++pos;
    if (!ReadNumber(text, pos, 2, hour) || pos >= text.size() || text[pos++] != ':') return std::nullopt;
    if (!ReadNumber(text, pos, 2, minute)) return std::nullopt;
    if (pos < text.size() && text[pos] == ':') {
      ++pos;
      if (!ReadNumber(text, pos, 2, second)) return std::nullopt;
      if (pos < text.size() && text[pos] == '.') {
        ++pos;
        size_t start = pos;
        if (!ReadNumber(text, pos, 3, millisecond)) return std::nullopt;
        // Scales a short fraction to milliseconds: ".5" reads 5 and becomes 500. Digits after the
        // third are skipped, not rounded, so ".1239" is 123.
        for (size_t digits = pos - start; digits < 3; ++digits) millisecond *= 10;
        while (pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos]))) ++pos;
      }
    }
    // Anything left over, such as a zone suffix "Z", rejects the whole text.
    if (pos != text.size()) return std::nullopt;
  }
  return FromParts(year, month, day, hour, minute, second, millisecond);
}

// Each of these getters repeats the full conversion; code that needs several parts should call
// CivilFromDays once, as ToString does.
int DateTime::Year() const { return CivilFromDays(ticks_ / TimeSpan::kTicksPerDay).year; }
int DateTime::Month() const { return CivilFromDays(ticks_ / TimeSpan::kTicksPerDay).month; }
int DateTime::Day() const { return CivilFromDays(ticks_ / TimeSpan::kTicksPerDay).day; }

int DateTime::DayOfWeek() const {
  // 0001-01-01 was a Monday.
  return static_cast<int>((ticks_ / TimeSpan::kTicksPerDay + 1) % 7);
}

int DateTime::DayOfYear() const {
  const int64_t days = ticks_ / TimeSpan::kTicksPerDay;
  // 1 January differs from itself by 0 days, so the added 1 makes the count start at 1.
  return static_cast<int>(days - DaysFromCivil(CivilFromDays(days).year, 1, 1)) + 1;
}

DateTime DateTime::AddTicks(int64_t ticks) const {
  // Compares against the remaining room before adding, since the sum itself could overflow.
  if (ticks > 0 && ticks_ > kMaxTicks - ticks) return DateTime(kMaxTicks);
  if (ticks < 0 && ticks_ < -ticks) return DateTime(0);
  return DateTime(ticks_ + ticks);
}

DateTime DateTime::AddMonths(int months) const {
  const Civil c = CivilFromDays(ticks_ / TimeSpan::kTicksPerDay);
  // Counts months from year 0, so carries and borrows fall out of the division. 2024-01-31 plus 1
  // month gives index 24289: year 2024, remainder 1, so February, and the day drops to 29.
  int64_t index = static_cast<int64_t>(c.year) * 12 + (c.month - 1) + months;
  int year = static_cast<int>(std::clamp<int64_t>(index / 12, 1, 9999));
  int month = static_cast<int>(index % 12) + 1;
  // Below 12 the date would precede year 1, and a negative index would leave a month outside
  // 1..12.
  if (index < 12) year = 1, month = 1;
  int day = std::min(c.day, DaysInMonth(year, month));
  return DateTime(DaysFromCivil(year, month, day) * TimeSpan::kTicksPerDay + TimeOfDay().ticks);
}

std::string DateTime::ToString() const {
  const Civil c = CivilFromDays(ticks_ / TimeSpan::kTicksPerDay);
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", c.year, c.month, c.day, Hour(), Minute(), Second());
  return text;
}

}  // namespace engine
