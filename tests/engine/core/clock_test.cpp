/*
 * Checks wall-clock conversion, time zone rules, frame time and a few application settings. A
 * TestWorld replaces the real clock with one that moves when a test advances it or steps a frame,
 * so exact readings can be compared. The zone rules are tested without a world, as pure functions
 * of an instant in UTC milliseconds. Tests that set a zone, a time scale or a random seed create a
 * world of their own first.
 */
#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/core/date_time.h"
#include "engine/core/device_clock.h"
#include "engine/core/time.h"
#include "engine/core/time_zone.h"
#include "support/test_world.h"

using engine::DateTime;
using engine::DeviceClock;
using engine::TimeZone;

namespace {

// Builds an instant from UTC calendar parts. It depends on no world, which matters because the
// zone table below is built before any test runs.
int64_t UtcMs(int y, int mo, int d, int h, int mi = 0) { return DateTime::Of(y, mo, d, h, mi).ToUnixMs(); }

// One millisecond is 10,000 ticks, and the first value is the tick count at the start of 1970.
TEST(DeviceClock, TicksCountHundredNanosecondsSinceYearOne) {
  EXPECT_EQ(DeviceClock::TicksFromMs(0), 621355968000000000);
  EXPECT_EQ(DeviceClock::TicksFromMs(1), 621355968000010000);
  EXPECT_EQ(DeviceClock::MsFromTicks(DeviceClock::TicksFromMs(1749988800123)), 1749988800123);
}

TEST(DeviceClock, TestWorldStartsAtMidJune2025UtcAndMovesWithTheRealClock) {
  testing_support::TestWorld world;
  EXPECT_EQ(DeviceClock::UtcNow().ToString(), "2025-06-15 12:00:00");
  // The zone begins at UTC, and two separate reads can be equal because the test clock stands
  // still between them.
  EXPECT_EQ(DeviceClock::LocalNowMs(), DeviceClock::UtcNowMs());
  world.AdvanceReal(90);
  EXPECT_EQ(DeviceClock::UtcNow().ToString(), "2025-06-15 12:01:30");
  world.SetZone(TimeZone::Fixed(8 * 3600, "+08:00"));
  EXPECT_EQ(DeviceClock::LocalNow().ToString(), "2025-06-15 20:01:30");
  EXPECT_EQ(DeviceClock::LocalTicks() - DeviceClock::UtcTicks(), 8LL * 3600 * 10'000'000);
}

// The offset is in seconds east of UTC, whereas POSIX rules count hours west: "JST-9" means +9
// hours, or 32400.
struct ZoneCase {
  const char* rule;
  int64_t utc_ms;
  int32_t offset;
};

class PosixRules : public ::testing::TestWithParam<ZoneCase> {};

TEST_P(PosixRules, GiveTheOffsetInEffect) {
  auto zone = TimeZone::FromPosixRule(GetParam().rule);
  ASSERT_TRUE(zone) << GetParam().rule;
  EXPECT_EQ(zone->OffsetSecondsAt(GetParam().utc_ms), GetParam().offset) << GetParam().rule;
}

// Switches are tested one minute before and exactly on the instant, which belongs to the new
// offset. The US rule names no switch time, so 02:00 local applies: 07:00 UTC in March, counted
// from -5 hours, and 06:00 UTC in November, counted from -4. The European rule ends at 03:00
// summer time, which is 01:00 UTC.
INSTANTIATE_TEST_SUITE_P(
    Table, PosixRules,
    ::testing::Values(
        ZoneCase{"UTC0", UtcMs(2025, 6, 15, 12), 0}, ZoneCase{"JST-9", UtcMs(2025, 1, 1, 0), 9 * 3600},
        ZoneCase{"<+0330>-3:30", UtcMs(2025, 1, 1, 0), 3 * 3600 + 1800},
        // Central Europe: summer time from the last Sunday of March 01:00 UTC to the last Sunday of October 01:00.
        ZoneCase{"CET-1CEST,M3.5.0,M10.5.0/3", UtcMs(2025, 3, 30, 0, 59), 3600},
        ZoneCase{"CET-1CEST,M3.5.0,M10.5.0/3", UtcMs(2025, 3, 30, 1, 0), 7200},
        ZoneCase{"CET-1CEST,M3.5.0,M10.5.0/3", UtcMs(2025, 10, 26, 0, 59), 7200},
        ZoneCase{"CET-1CEST,M3.5.0,M10.5.0/3", UtcMs(2025, 10, 26, 1, 0), 3600},
        // US Eastern: second Sunday of March 07:00 UTC to first Sunday of November 06:00 UTC.
        ZoneCase{"EST5EDT,M3.2.0,M11.1.0", UtcMs(2025, 3, 9, 6, 59), -5 * 3600},
        ZoneCase{"EST5EDT,M3.2.0,M11.1.0", UtcMs(2025, 3, 9, 7, 0), -4 * 3600},
        ZoneCase{"EST5EDT,M3.2.0,M11.1.0", UtcMs(2025, 11, 2, 6, 0), -5 * 3600},
        // Southern hemisphere: summer spans the new year.
        ZoneCase{"AEST-10AEDT,M10.1.0,M4.1.0/3", UtcMs(2025, 1, 15, 0), 11 * 3600},
        ZoneCase{"AEST-10AEDT,M10.1.0,M4.1.0/3", UtcMs(2025, 7, 15, 0), 10 * 3600}));

// A zone name needs an offset, a daylight rule needs both switch dates with valid months, and
// nothing may follow the last one, not even a comma.
TEST(PosixRules, UnreadableRulesGiveNone) {
  for (const char* bad : {"", "X", "CET", "CET-1CEST,M13.1.0,M10.5.0", "CET-1CEST,M3.5.0", "CET-1CEST,M3.5.0,M10.5.0,"})
    EXPECT_FALSE(TimeZone::FromPosixRule(bad)) << bad;
}

// When summer time ends, local times from 02:00 to 03:00 occur twice and cannot name one instant,
// so the samples avoid them. The last sample lies one hour after the spring jump, at 04:00 local
// time.
TEST(DeviceClock, LocalToUtcRoundTripsOutsideTheRepeatedHour) {
  testing_support::TestWorld world;
  world.SetZone(TimeZone::FromPosixRule("CET-1CEST,M3.5.0,M10.5.0/3"));
  for (int64_t utc : {UtcMs(2025, 1, 10, 9), UtcMs(2025, 7, 10, 9), UtcMs(2025, 3, 30, 2)})
    EXPECT_EQ(DeviceClock::ToUtcMs(DeviceClock::ToLocalMs(utc)), utc);
}

// Three frames of 0.1 s run at scales 1, 0.5 and 0. Game time after two is 0.1 + 0.05 = 0.15 while
// unscaled time is 0.2; the third adds nothing to game time but brings real time to 0.3.
TEST(Time, ScaleIsClampedAtZeroAndAppliesNextFrame) {
  testing_support::TestWorld world;
  world.SetFrameDelta(0.1);
  world.StepFrame();
  EXPECT_EQ(engine::Time::Frame(), 1);
  EXPECT_NEAR(engine::Time::Delta(), 0.1, 1e-12);
  engine::Time::SetScale(0.5);
  EXPECT_NEAR(engine::Time::Delta(), 0.1, 1e-12) << "fixed for the frame";
  world.StepFrame();
  EXPECT_NEAR(engine::Time::Delta(), 0.05, 1e-12);
  EXPECT_NEAR(engine::Time::Game(), 0.15, 1e-9);
  EXPECT_NEAR(engine::Time::Unscaled(), 0.2, 1e-9);
  // A negative scale logs an error and still takes effect as 0, so the next delta is exactly zero.
  world.ExpectLog(engine::LogType::Error, "time scale must be >= 0");
  engine::Time::SetScale(-2);
  world.StepFrame();
  EXPECT_EQ(engine::Time::Delta(), 0);
  EXPECT_NEAR(engine::Time::Real(), 0.3, 1e-9) << "real time ignores the scale";
}

}  // namespace

namespace {

// The region matters for Chinese, where it selects the simplified or traditional form. The
// encoding suffix may be absent, the plain C locale counts as English, and an unlisted language
// gives "Unknown".
TEST(Application, LanguageFromTheLocale) {
  using engine::Application;
  EXPECT_EQ(Application::LanguageFromLocale("en_US.UTF-8"), "English");
  EXPECT_EQ(Application::LanguageFromLocale("C.UTF-8"), "English");
  EXPECT_EQ(Application::LanguageFromLocale("zh_CN.UTF-8"), "ChineseSimplified");
  EXPECT_EQ(Application::LanguageFromLocale("zh_TW.UTF-8"), "ChineseTraditional");
  EXPECT_EQ(Application::LanguageFromLocale("ja_JP"), "Japanese");
  EXPECT_EQ(Application::LanguageFromLocale("xx_YY"), "Unknown");
}

TEST(Application, TestWorldKnobs) {
  testing_support::TestWorld world;
  EXPECT_EQ(engine::Application::Platform(), engine::RuntimePlatform::Android);
  EXPECT_EQ(engine::Application::SystemLanguage(), "English");
  // Drawn before any explicit seeding; seeding with 1 must then repeat it, which shows that the
  // world itself starts from seed 1.
  int first = engine::Random::Range(0, 1000000);
  engine::Random::InitState(1);
  EXPECT_EQ(engine::Random::Range(0, 1000000), first) << "seeded 1";
  // An empty range returns its lower bound.
  EXPECT_EQ(engine::Random::Range(5, 5), 5);
}

}  // namespace
