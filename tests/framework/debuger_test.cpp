/*
 * Checks which lines Debuger lets through at each level, the time prefix it can add, and what the
 * engine log then writes to its file and to stderr. Each test builds its own TestWorld, which
 * supplies the clock, the data directory and the captured lines. The level, the time switch and
 * the verbose flag are shared by the whole process, so a test that changes one puts it back. Files
 * and stderr are read after engine::FlushLog.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/core/log.h"
#include "framework/Debuger.h"
#include "support/test_world.h"

namespace {

struct LevelCase {
  Debuger::DebugLevel level;
  bool log, warning, error;
};

class DebugerLevels : public ::testing::TestWithParam<LevelCase> {};

TEST_P(DebugerLevels, WriteOnlyWhatTheLevelAllows) {
  testing_support::TestWorld world;
  // Announced for each row, also for MAX, where the line must be absent, so the call permits the
  // error without requiring it.
  world.ExpectLog(engine::LogType::Error, "e-line");
  Debuger::debugLevel = GetParam().level;
  Debuger::Log("l-line");
  Debuger::LogWarning("w-line");
  Debuger::LogError("e-line");
  // The level is static, so the next row or test would inherit the one set above.
  Debuger::debugLevel = Debuger::DebugLevel::LOG;
  EXPECT_EQ(world.HasLog(engine::LogType::Log, "l-line"), GetParam().log);
  EXPECT_EQ(world.HasLog(engine::LogType::Warning, "w-line"), GetParam().warning);
  EXPECT_EQ(world.HasLog(engine::LogType::Error, "e-line"), GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(Table, DebugerLevels,
                         ::testing::Values(LevelCase{Debuger::DebugLevel::LOG, true, true, true},
                                           LevelCase{Debuger::DebugLevel::WARNING, false, true, true},
                                           LevelCase{Debuger::DebugLevel::ASSERT, false, false, true},
                                           LevelCase{Debuger::DebugLevel::EXCEPTION, false, false, true},
                                           LevelCase{Debuger::DebugLevel::ERROR, false, false, true},
                                           LevelCase{Debuger::DebugLevel::MAX, false, false, false}));

TEST(Debuger, TimePrefixIsTheLocalTimeWithMillisecondsAndTwoSpaces) {
  testing_support::TestWorld world;
  // The offset is in seconds: two hours ahead of UTC turns the world's 12:00 into the 14:00
  // expected below, and the 0.25 s step into 250 ms.
  world.SetZone(engine::TimeZone::Fixed(2 * 3600, "+02:00"));
  world.AdvanceReal(0.25);
  Debuger::EnableDebugTime = true;
  Debuger::Log("hello");
  // A null message counts as empty text, which leaves the prefix with its two trailing spaces.
  Debuger::Log(static_cast<const char*>(nullptr));
  Debuger::EnableDebugTime = false;
  auto logs = world.Logs();
  ASSERT_GE(logs.size(), 2u);
  EXPECT_EQ(logs[logs.size() - 2].text, "2025-06-15 14:00:00:250  hello");
  EXPECT_EQ(logs.back().text, "2025-06-15 14:00:00:250  ");
}

TEST(Debuger, PrefixesOfTheEngineLog) {
  testing_support::TestWorld world;
  world.ExpectLog(engine::LogType::Error, "broken");
  Debuger::LogWarning("careful");
  Debuger::LogError("broken");
  engine::FlushLog();
  std::ifstream file(world.DataDir() + "/logs/brimvale.log");
  std::stringstream text;
  text << file.rdbuf();
  EXPECT_NE(text.str().find("[warning] careful\n"), std::string::npos);
  EXPECT_NE(text.str().find("[error] broken\n"), std::string::npos);
}

TEST(Debuger, InformationStaysOffTheTerminalUnlessVerbose) {
  testing_support::TestWorld world;
  ::testing::internal::CaptureStderr();
  // The colour tags are stripped for the terminal, while the file checked at the end keeps them.
  Debuger::Log("<color=#00FF00>quiet</color>");
  Debuger::LogWarning("<color=#FF0000>loud</color>");
  engine::FlushLog();
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "[warning] loud\n");
  engine::SetLogVerbose(true);
  ::testing::internal::CaptureStderr();
  Debuger::Log("<b>shown</b>");
  engine::FlushLog();
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "shown\n");
  engine::SetLogVerbose(false);
  std::ifstream file(world.DataDir() + "/logs/brimvale.log");
  std::stringstream text;
  text << file.rdbuf();
  EXPECT_EQ(text.str(), "<color=#00FF00>quiet</color>\n[warning] <color=#FF0000>loud</color>\n<b>shown</b>\n");
}

}  // namespace
