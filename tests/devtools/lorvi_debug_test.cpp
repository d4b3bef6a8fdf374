/*
 * Checks the LorviDebug log buffer through its static calls. Lines enter through its own Log calls
 * or through engine::WriteLog, and nothing is kept until Init has run, so a test that wants lines
 * calls it first. An index is a place in the present buffer, while an id numbers lines across
 * clears.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devtools/log/LorviDebug.h"
#include "engine/core/log.h"
#include "support/test_world.h"

namespace {

class LogBufferTest : public ::testing::Test {
 protected:
  testing_support::TestWorld world;
};

TEST_F(LogBufferTest, BeforeInitEveryLineIsDropped) {
  int raised = 0;
  const int id = LorviDebug::AddLogTextChanged([&](const LV_LogData&) { ++raised; });
  LorviDebug::Log("dropped");
  LorviDebug::LogWarning("dropped");
  EXPECT_EQ(LorviDebug::LogCacheCount(), 0);
  EXPECT_EQ(raised, 0);
  EXPECT_EQ(LorviDebug::GetLogText(0), nullptr);
  EXPECT_EQ(LorviDebug::LastLogText(), "");
  LorviDebug::RemoveLogTextChanged(id);
}

TEST_F(LogBufferTest, IdsCountEveryLineAndClearKeepsCounting) {
  LorviDebug::Init();
  std::vector<int> raised;
  LorviDebug::AddLogTextChanged([&](const LV_LogData& d) { raised.push_back(d.id); });
  // An empty text is no line at all: it takes no id, so "first" still gets id 0.
  LorviDebug::Log("");
  EXPECT_EQ(LorviDebug::LogCacheCount(), 0);
  LorviDebug::Log("first");
  const LV_LogData* first = LorviDebug::GetLogText(0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->id, 0);
  EXPECT_EQ(first->type, engine::LogType::Log);
  EXPECT_EQ(first->stackTrace, "自定义日志，无法查看堆栈信息");
  LorviDebug::LogError("second");
  EXPECT_EQ(LorviDebug::GetLogText(1)->id, 1);
  EXPECT_EQ(LorviDebug::GetLogText(1)->type, engine::LogType::Error);
  LorviDebug::ClearAllLog();
  EXPECT_EQ(LorviDebug::LogCacheCount(), 0);
  // Two lines came before the clear, so this one sits at index 0 but carries id 2.
  LorviDebug::LogWarning("third");
  EXPECT_EQ(LorviDebug::GetLogText(0)->id, 2);
  EXPECT_EQ(LorviDebug::LogTotalCount(), 3);
  EXPECT_EQ(LorviDebug::LastLogText(), "third");
  EXPECT_EQ(raised, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(LorviDebug::MaxLogCacheCount(), 500);
}

TEST_F(LogBufferTest, OutOfRangeIndicesGiveNothing) {
  LorviDebug::Init();
  LorviDebug::Log("one");
  LorviDebug::Log("two");
  // With two lines held, 2 is the first index past the end.
  for (int index : {-1, 2, 1000}) EXPECT_EQ(LorviDebug::GetLogText(index), nullptr) << index;
  EXPECT_NE(LorviDebug::GetLogText(1), nullptr);
}

TEST_F(LogBufferTest, EngineLinesKeepTheirOwnStackAndTheBufferIsNotTrimmed) {
  LorviDebug::Init();
  LorviDebug::SetMaxLogCacheCount(3);
  world.ExpectLog(engine::LogType::Error, "engine error line");
  engine::WriteLog(engine::LogType::Error, "engine error line");
  // Read from the end, so lines already in the buffer don't matter.
  const LV_LogData* line = LorviDebug::GetLogText(LorviDebug::LogCacheCount() - 1);
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->text, "engine error line");
  EXPECT_EQ(line->type, engine::LogType::Error);
  EXPECT_NE(line->stackTrace, LorviDebug::kNoStackText);
  engine::WriteLog(engine::LogType::Log, "engine plain line");
  EXPECT_EQ(LorviDebug::GetLogText(LorviDebug::LogCacheCount() - 1)->stackTrace, "");
  // Two engine lines and these ten are far more than the maximum of 3, yet all must stay.
  for (int i = 0; i < 10; ++i) LorviDebug::Log("line " + std::to_string(i));
  EXPECT_GE(LorviDebug::LogCacheCount(), 11);
}

}  // namespace
