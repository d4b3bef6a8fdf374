/*
 * Checks GameUtil's date, size, digest, text and device helpers against fixed expected values. The
 * time tests share a fixture that installs a made-up zone in LocalTime and calls its Reset
 * afterwards, so a test can swap the zone or the clock for its own use. The remaining tests pass
 * their input straight to a helper, apart from the network checks, which first set the engine's
 * reachability. Table rows put their input into the failure text, which shows the row that broke.
 */
#include "framework/GameUtil.h"

#include <gtest/gtest.h>

#include "engine/net/reachability.h"

namespace {

// A zone shaped like central Europe in 2024: +1 h, +2 h from 31 March 01:00 UTC to 27 October 01:00 UTC.
int64_t EuropeLike(int64_t utc) {
  // Both bounds are UTC instants written as DateTime readings, so they need a conversion that
  // applies no zone: 31 March 01:00 becomes 1711846800. A zone-aware conversion here would call
  // back into this function.
  const int64_t springForward = LocalTime::WallSeconds(engine::DateTime::Of(2024, 3, 31, 1));
  const int64_t fallBack = LocalTime::WallSeconds(engine::DateTime::Of(2024, 10, 27, 1));
  // The range is half open. At exactly 1711846800 the offset is already 7200, and at exactly the
  // October bound it is already 3600.
  return utc >= springForward && utc < fallBack ? 7200 : 3600;
}

class GameUtilTime : public ::testing::Test {
 protected:
  void SetUp() override { LocalTime::SetZone(&EuropeLike); }
  void TearDown() override { LocalTime::Reset(); }
};

// Rows are checked in both directions, so they must hold local readings that occur exactly once.
// On 31 March the readings from 02:00 up to 03:00 do not exist, and on 27 October those from 02:00
// up to 03:00 occur twice. The repeated 02:30 is therefore checked one way only: its first
// occurrence is 00:30 UTC, with the summer offset still in force.
TEST_F(GameUtilTime, TimestampsAreUnixSecondsOnBothSidesOfADaylightSavingChange) {
  struct Case {
    engine::DateTime local;
    int64_t unix;
  } cases[] = {
      {engine::DateTime::Of(1970, 1, 1, 1, 0, 0), 0},              // local epoch is not the Unix epoch
      {engine::DateTime::Of(2024, 3, 31, 1, 59, 59), 1711846799},  // last second of winter time
      {engine::DateTime::Of(2024, 3, 31, 3, 0, 0), 1711846800},    // first second of summer time
      {engine::DateTime::Of(2024, 7, 1, 12, 0, 0), 1719828000},    // summer: UTC+2
      {engine::DateTime::Of(2024, 10, 27, 4, 0, 0), 1729998000},   // after fall back: UTC+1
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GameUtil::GetTimestampFromDateTime(c.local), c.unix) << GameUtil::DateText(c.local);
    EXPECT_EQ(GameUtil::GetDateTimeFromTimestamp(c.unix), c.local) << c.unix;
  }
  // The repeated hour of the autumn change reads as its first occurrence.
  EXPECT_EQ(GameUtil::GetTimestampFromDateTime(engine::DateTime::Of(2024, 10, 27, 2, 30)), 1729989000);
}

TEST_F(GameUtilTime, CurrentTimestampIgnoresTheZone) {
  // The clock supplies UTC milliseconds. The timestamp drops the 123 ms, while Now keeps them and
  // adds the zone offset: 10:00 UTC less five hours reads 05:00:00.123.
  LocalTime::SetClock([] { return int64_t{1719828000123}; });
  EXPECT_EQ(GameUtil::GetCurrentTimestamp(), 1719828000);
  LocalTime::SetZone(LocalTime::FixedZone(-5 * 3600));
  EXPECT_EQ(GameUtil::GetCurrentTimestamp(), 1719828000);
  EXPECT_EQ(LocalTime::Now(),
            engine::DateTime::Of(2024, 7, 1, 5, 0, 0).AddTicks(123 * engine::TimeSpan::kTicksPerMillisecond));
}

// Only the dates count, not the elapsed time, and the order of the arguments does not matter. Two
// minutes across midnight give 1, while nearly 24 hours inside one date give 0. The long row is 44
// years of 365 days plus 11 leap days, 16071.
TEST_F(GameUtilTime, DayIntervalCountsCalendarDays) {
  struct Case {
    engine::DateTime a, b;
    int days;
  } cases[] = {
      {engine::DateTime::Of(2024, 3, 5, 23, 59), engine::DateTime::Of(2024, 3, 6, 0, 1), 1},
      {engine::DateTime::Of(2024, 3, 6, 0, 1), engine::DateTime::Of(2024, 3, 5, 23, 59), 1},
      {engine::DateTime::Of(2024, 3, 6, 0, 0), engine::DateTime::Of(2024, 3, 6, 23, 59), 0},
      // The 23-hour day of the spring change is still one day.
      {engine::DateTime::Of(2024, 3, 30, 12), engine::DateTime::Of(2024, 3, 31, 12), 1},
      {engine::DateTime::Of(2024, 2, 28), engine::DateTime::Of(2024, 3, 1), 2},  // leap year
      {engine::DateTime::Of(1980, 1, 1), engine::DateTime::Of(2024, 1, 1), 16071},
  };
  for (const auto& c : cases)
    EXPECT_EQ(GameUtil::CalculateDayInterval(c.a, c.b), c.days)
        << GameUtil::DateText(c.a) << " " << GameUtil::DateText(c.b);
}

TEST(GameUtilDates, ParseAcceptsTheStoredFormsAndFallsBackOtherwise) {
  // This date is not the expected result of a valid row, so a valid text that wrongly fell back
  // cannot pass. One bad part rejects the whole text: hour 25 yields the fallback, not 5 March
  // without its time.
  const engine::DateTime fallback = engine::DateTime::Of(1980, 1, 1);
  struct Case {
    const char* text;
    engine::DateTime want;
  } cases[] = {
      {"2024-3-5", engine::DateTime::Of(2024, 3, 5)},
      {"2024-03-05", engine::DateTime::Of(2024, 3, 5)},
      {"2024/3/5 14:07:09", engine::DateTime::Of(2024, 3, 5, 14, 7, 9)},
      {"2024-3-5 14:07", engine::DateTime::Of(2024, 3, 5, 14, 7)},
      {"2024-2-29", engine::DateTime::Of(2024, 2, 29)},
      {"2023-2-29", fallback},
      {"2024-13-1", fallback},
      {"", fallback},
      {"yesterday", fallback},
      {"2024-3", fallback},
      {"2024-3-5 25:00", fallback},
  };
  for (const auto& c : cases) EXPECT_EQ(GameUtil::ParseToDateTime(c.text, fallback), c.want) << c.text;
  // Month and day are written without padding, which is a form the parser accepts above.
  EXPECT_EQ(GameUtil::DateText(engine::DateTime::Of(2024, 3, 5)), "2024-3-5");
}

// A KB is 1000 bytes here, and a tie goes to the even digit: 2.5 becomes 2 and 3.5 becomes 4. The
// values 1.025 and 1.035 have no exact binary form, yet they must still round as ties, to 1.02 and
// 1.04.
TEST(GameUtilSizes, BytesToKBRoundsHalvesToEven) {
  struct Case {
    int64_t bytes;
    int digits;
    float kb;
  } cases[] = {{1500, 0, 2.f},   {2500, 0, 2.f},   {3500, 0, 4.f}, {1024, 3, 1.024f},
               {1025, 2, 1.02f}, {1035, 2, 1.04f}, {0, 2, 0.f},    {999, 0, 1.f}};
  for (const auto& c : cases) EXPECT_FLOAT_EQ(GameUtil::BytesCountToKB(c.bytes, c.digits), c.kb) << c.bytes;
}

// The flag picks the text form of the same 16 digest bytes: false gives lowercase hex, true gives
// Base64. A null pointer and an empty array both give no digest at all.
TEST(GameUtilData, Md5TextsAndTheEmptyArray) {
  std::vector<uint8_t> abc{'a', 'b', 'c'}, empty;
  EXPECT_EQ(GameUtil::ComputeMD5FromBytes(&abc, false), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(GameUtil::ComputeMD5FromBytes(&abc, true), "kAFQmDzST7DWlj99KOF/cg==");
  EXPECT_EQ(GameUtil::ComputeMD5FromBytes(&empty, false), std::nullopt);
  EXPECT_EQ(GameUtil::ComputeMD5FromBytes(nullptr, true), std::nullopt);
}

TEST(GameUtilText, SmallHelpers) {
  // The expected literal is split because a hex escape takes as many hex digits as follow it, and
  // b and c are hex digits. Two spaces in a row stay two.
  EXPECT_EQ(GameUtil::ReplaceBreakingSpaceToNonBreakingSpace("a b  c"),
            "a\xC2\xA0"
            "b\xC2\xA0\xC2\xA0"
            "c");
  EXPECT_EQ(GameUtil::ReplaceBreakingSpaceToNonBreakingSpace(""), "");
  // The flag forces the hours field. Without it, hours appear once there are some: 3725 is 1 h, 2
  // min and 5 s.
  EXPECT_EQ(GameUtil::TimeSecondsToString(65, false), "01:05");
  EXPECT_EQ(GameUtil::TimeSecondsToString(65, true), "00:01:05");
  EXPECT_EQ(GameUtil::TimeSecondsToString(3725, false), "01:02:05");
  EXPECT_EQ(GameUtil::TimeSecondsToString(-4, false), "00:00");
  EXPECT_TRUE(GameUtil::IsNumber("0123"));
  EXPECT_FALSE(GameUtil::IsNumber(""));
  EXPECT_FALSE(GameUtil::IsNumber("12a"));
  EXPECT_FALSE(GameUtil::IsNumber("-1"));
  int stage = 0, sub = 0;
  GameUtil::GetLevelNumberInfo(10001, stage, sub);
  // Folds both outputs into one number, so stage 1 and sub 1 give 11. The folding is unambiguous
  // only while sub stays below ten.
  EXPECT_EQ(stage * 10 + sub, 11);
  GameUtil::GetLevelNumberInfo(10017, stage, sub);
  EXPECT_EQ(stage * 10 + sub, 31);
}

TEST(GameUtilScreen, TabletShapeAndNetwork) {
  // The shape decides: 1620/1080 is 1.5 and counts as a tablet, 1920/1080 is about 1.78 and does
  // not.
  EXPECT_TRUE(GameUtil::IsIPad(1080, 1620));
  EXPECT_FALSE(GameUtil::IsIPad(1080, 1920));
  EXPECT_FALSE(GameUtil::IsIPhoneX());
  engine::net::SetReachability(engine::net::NetworkReachability::NotReachable);
  EXPECT_FALSE(GameUtil::IsNetworkAvailable());
  engine::net::SetReachability(engine::net::NetworkReachability::ViaCarrier);
  EXPECT_TRUE(GameUtil::IsNetworkAvailable());
  EXPECT_FALSE(GameUtil::IsWifi());
  engine::net::SetReachability(engine::net::NetworkReachability::ViaLocalArea);
  EXPECT_TRUE(GameUtil::IsWifi());
}

}  // namespace
