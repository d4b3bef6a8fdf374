/*
 * Checks calendar dates stored as a count of 100 ns ticks from the first day of year 1. Dates are
 * built from parts, Unix milliseconds or text, and then read back as parts, compared as whole
 * values or shifted by arithmetic. Invalid parts or text give an empty optional, while arithmetic
 * that would leave the valid range is clamped. No clock or time zone takes part, so the tests need
 * no world.
 */
#include "engine/core/date_time.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using engine::DateTime;
using engine::TimeSpan;

TEST(DateTime, TicksAreCountedFromYearOne) {
  EXPECT_EQ(DateTime::Of(1, 1, 1).Ticks(), 0);
  EXPECT_EQ(DateTime::Of(1970, 1, 1).Ticks(), DateTime::kUnixEpochTicks);
  EXPECT_EQ(DateTime::FromUnixMs(0), DateTime::Of(1970, 1, 1));
  EXPECT_EQ(DateTime::Of(2025, 6, 15, 12).ToUnixMs(), 1749988800000);
}

// Weekdays run from Monday as 1 to Saturday as 6 in these cases, and the day of the year starts at
// 1. Leap rules show in day 60: it is February 29 in 2000 but March 1 in 1900, which has no leap
// day. The time of day is not midnight, so Date() must really strip it.
TEST(DateTime, CalendarPartsRoundTrip) {
  const struct {
    int y, m, d, dow, doy;
  } cases[] = {
      {1, 1, 1, 1, 1},     {1970, 1, 1, 4, 1},  {2000, 2, 29, 2, 60}, {2024, 12, 31, 2, 366},
      {2025, 3, 1, 6, 60}, {1900, 3, 1, 4, 60}, {3008, 1, 1, 5, 1},   {9999, 12, 31, 5, 365},
  };
  for (const auto& c : cases) {
    DateTime t = DateTime::Of(c.y, c.m, c.d, 13, 45, 30);
    EXPECT_EQ(t.Year(), c.y);
    EXPECT_EQ(t.Month(), c.m);
    EXPECT_EQ(t.Day(), c.d);
    EXPECT_EQ(t.DayOfWeek(), c.dow) << c.y << "-" << c.m << "-" << c.d;
    EXPECT_EQ(t.DayOfYear(), c.doy) << c.y << "-" << c.m << "-" << c.d;
    EXPECT_EQ(t.Hour(), 13);
    EXPECT_EQ(t.Minute(), 45);
    EXPECT_EQ(t.Second(), 30);
    EXPECT_EQ(t.Date(), DateTime::Of(c.y, c.m, c.d));
  }
}

// The hour stops at 23 and the year starts at 1; February 29 passes in 2024 and fails in 2023.
TEST(DateTime, InvalidPartsGiveNone) {
  EXPECT_FALSE(DateTime::FromParts(2023, 2, 29));
  EXPECT_FALSE(DateTime::FromParts(2024, 13, 1));
  EXPECT_FALSE(DateTime::FromParts(2024, 1, 1, 24));
  EXPECT_FALSE(DateTime::FromParts(0, 1, 1));
  EXPECT_TRUE(DateTime::FromParts(2024, 2, 29));
}

// Both separators must be the same, months and days may have one digit, and outer spaces are
// ignored. The date must exist and the whole text must be used up, so a trailing x fails. A
// fraction of .5 s adds 5,000,000 ticks.
TEST(DateTime, ParsesYearFirstDatesWithAnOptionalTime) {
  const struct {
    const char* text;
    std::optional<DateTime> expected;
  } cases[] = {
      {"2025-06-15", DateTime::Of(2025, 6, 15)},
      {"2025/6/5", DateTime::Of(2025, 6, 5)},
      {" 2025-06-15 ", DateTime::Of(2025, 6, 15)},
      {"2025-06-15 08:30", DateTime::Of(2025, 6, 15, 8, 30)},
      {"2025-06-15T08:30:59", DateTime::Of(2025, 6, 15, 8, 30, 59)},
      {"2025-06-15 08:30:59.5", DateTime::Of(2025, 6, 15, 8, 30, 59).AddTicks(5'000'000)},
      {"3008-01-01", DateTime::Of(3008, 1, 1)},
      {"", std::nullopt},
      {"2025-06", std::nullopt},
      {"2025-06/15", std::nullopt},
      {"2025-02-30", std::nullopt},
      {"15/06/2025", std::nullopt},
      {"2025-06-15 25:00", std::nullopt},
      {"2025-06-15x", std::nullopt},
      {"abc", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(DateTime::Parse(c.text), c.expected) << '"' << c.text << '"';
}

TEST(DateTime, ArithmeticAndSpans) {
  DateTime t = DateTime::Of(2024, 1, 31, 22);
  EXPECT_EQ(t.AddHours(3), DateTime::Of(2024, 2, 1, 1));
  EXPECT_EQ(t.AddMonths(1), DateTime::Of(2024, 2, 29, 22)) << "the day is clamped to the month";
  // Thirteen months back from January 2024 crosses two year ends and lands in December 2022, which
  // keeps day 31.
  EXPECT_EQ(t.AddMonths(-13), DateTime::Of(2022, 12, 31, 22));
  EXPECT_EQ(DateTime().AddDays(-1), DateTime()) << "clamped at the zero value";
  // The span is 30 hours. Days and Hours split it into 1 and 6, while TotalHours gives the whole
  // length.
  TimeSpan span = DateTime::Of(2024, 3, 2, 6) - DateTime::Of(2024, 3, 1, 0);
  EXPECT_EQ(span.Days(), 1);
  EXPECT_EQ(span.Hours(), 6);
  EXPECT_DOUBLE_EQ(span.TotalHours(), 30.0);
  // Negative spans round toward zero: -30 hours is -1 day, not -2.
  EXPECT_EQ((-span).Days(), -1);
  EXPECT_EQ(DateTime::Of(2025, 6, 15, 8, 5, 9).ToString(), "2025-06-15 08:05:09");
}

}  // namespace
