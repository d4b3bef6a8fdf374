#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A length of time in ticks of 100 ns, as the phone engine's time spans count it.
struct TimeSpan {
  int64_t ticks = 0;

  static constexpr int64_t kTicksPerMillisecond = 10'000;
  static constexpr int64_t kTicksPerSecond = 10'000'000;
  static constexpr int64_t kTicksPerMinute = 60 * kTicksPerSecond;
  static constexpr int64_t kTicksPerHour = 60 * kTicksPerMinute;
  static constexpr int64_t kTicksPerDay = 24 * kTicksPerHour;

  static constexpr TimeSpan FromDays(double d) { return {static_cast<int64_t>(d * kTicksPerDay)}; }
  static constexpr TimeSpan FromHours(double h) { return {static_cast<int64_t>(h * kTicksPerHour)}; }
  static constexpr TimeSpan FromSeconds(double s) { return {static_cast<int64_t>(s * kTicksPerSecond)}; }
  static constexpr TimeSpan FromMilliseconds(double ms) { return {static_cast<int64_t>(ms * kTicksPerMillisecond)}; }

  // Whole components, truncated toward zero (a span of -1.5 days has Days() -1 and Hours() -12).
  constexpr int64_t Days() const { return ticks / kTicksPerDay; }
  constexpr int Hours() const { return static_cast<int>(ticks / kTicksPerHour % 24); }
  constexpr int Minutes() const { return static_cast<int>(ticks / kTicksPerMinute % 60); }
  constexpr int Seconds() const { return static_cast<int>(ticks / kTicksPerSecond % 60); }

  constexpr double TotalDays() const { return static_cast<double>(ticks) / kTicksPerDay; }
  constexpr double TotalHours() const { return static_cast<double>(ticks) / kTicksPerHour; }
  constexpr double TotalMinutes() const { return static_cast<double>(ticks) / kTicksPerMinute; }
  constexpr double TotalSeconds() const { return static_cast<double>(ticks) / kTicksPerSecond; }
  constexpr double TotalMilliseconds() const { return static_cast<double>(ticks) / kTicksPerMillisecond; }

  constexpr auto operator<=>(const TimeSpan&) const = default;
  constexpr TimeSpan operator-() const { return {-ticks}; }
  constexpr TimeSpan operator+(TimeSpan o) const { return {ticks + o.ticks}; }
  constexpr TimeSpan operator-(TimeSpan o) const { return {ticks - o.ticks}; }
};

// A calendar date and time of day with no zone attached, counted in ticks of 100 ns since
// 0001-01-01 00:00:00 (the zero value). Whether it is local time or UTC is the caller's to know:
// the device clock converts between the two with its zone.
class DateTime {
 public:
  static constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;
  static constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999

  constexpr DateTime() = default;
  static constexpr DateTime FromTicks(int64_t ticks) { return DateTime(ticks); }
  // Out-of-range parts (month 13, day 32, hour 24...) give none.
  static std::optional<DateTime> FromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                                           int millisecond = 0);
  // The same, for parts known to be valid (tests, constants); invalid parts give the zero value.
  static DateTime Of(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
  static constexpr DateTime FromUnixMs(int64_t ms) { return DateTime(kUnixEpochTicks + ms * 10'000); }

  // Reads "yyyy-mm-dd" or "yyyy/mm/dd" (one- or two-digit month and day), optionally followed by a
  // space or 'T' and "hh:mm", "hh:mm:ss" or "hh:mm:ss.fff"; surrounding white space is allowed.
  // Anything else gives none.
  static std::optional<DateTime> Parse(std::string_view text);

  constexpr int64_t Ticks() const { return ticks_; }
  constexpr int64_t ToUnixMs() const { return (ticks_ - kUnixEpochTicks) / 10'000; }
  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const { return static_cast<int>(ticks_ / TimeSpan::kTicksPerHour % 24); }
  int Minute() const { return static_cast<int>(ticks_ / TimeSpan::kTicksPerMinute % 60); }
  int Second() const { return static_cast<int>(ticks_ / TimeSpan::kTicksPerSecond % 60); }
  int Millisecond() const { return static_cast<int>(ticks_ / TimeSpan::kTicksPerMillisecond % 1000); }
  int DayOfWeek() const;  // 0 Sunday .. 6 Saturday
  int DayOfYear() const;  // 1..366
  TimeSpan TimeOfDay() const { return {ticks_ % TimeSpan::kTicksPerDay}; }
  DateTime Date() const { return DateTime(ticks_ - ticks_ % TimeSpan::kTicksPerDay); }

  // Results are clamped to the representable range.
  DateTime AddTicks(int64_t ticks) const;
  DateTime Add(TimeSpan span) const { return AddTicks(span.ticks); }
  DateTime AddDays(double days) const { return Add(TimeSpan::FromDays(days)); }
  DateTime AddHours(double hours) const { return Add(TimeSpan::FromHours(hours)); }
  DateTime AddSeconds(double seconds) const { return Add(TimeSpan::FromSeconds(seconds)); }
  DateTime AddMonths(int months) const;  // the day is clamped to the new month's length

  constexpr auto operator<=>(const DateTime&) const = default;
  constexpr TimeSpan operator-(DateTime o) const { return {ticks_ - o.ticks_}; }

  // "yyyy-MM-dd HH:mm:ss".
  std::string ToString() const;

 private:
  constexpr explicit DateTime(int64_t ticks) : ticks_(ticks) {}
  int64_t ticks_ = 0;
};

// Days in a month of the proleptic Gregorian calendar, 0 for a month outside 1..12.
int DaysInMonth(int year, int month);

}  // namespace engine
