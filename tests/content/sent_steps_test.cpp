/*
 * Checks that the steps recorded for pictures and story books pass from one agent to the next
 * through the statistics file. A test either drives an agent and decodes the file it wrote, or
 * encodes a file by hand and loads it. Steps are kept as bits, so step n adds 1 << n to the mask
 * of its record. An agent must be loaded before it records anything.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/agents/LV_StatisticsTSConfigAgent.h"
#include "engine/io/files.h"
#include "storage/FileUtil.h"
#include "storage/PathDefine.h"
#include "storage/SerializeUtil.h"
#include "support/test_world.h"

namespace {

using Normal = StatisticsImageFunnelOperationNormalType;
using Special = StatisticsImageFunnelOperationSpecialType;
using Book = StatisticsStoryBookOperationType;

class SentStepsTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(FileUtil::CreateDirectoryIfNeed(PathDefine::PlayerSaveFolderPath())); }
  // Peels the stored form from the outside in: DecodeBytes changes the bytes in place, then the
  // result is read as Base64. A missing file and undecodable Base64 both give an empty text, so
  // the comparison fails and nothing is dereferenced.
  static std::string StoredJson() {
    auto bytes = engine::files::ReadAllBytes(PathDefine::GetStatisticsSpecialDataPath());
    if (!bytes) return "";
    SerializeUtil::DecodeBytes(*bytes);
    auto text = SerializeUtil::DecodeFromBase64String(std::string(bytes->begin(), bytes->end()));
    return text ? *text : "";
  }
  // Mirrors StoredJson: Base64 first, then EncodeBytes in place. The two must change together.
  static void Store(const std::string& json) {
    std::string base64 = SerializeUtil::EncodeToBase64String(json);
    std::vector<uint8_t> bytes(base64.begin(), base64.end());
    SerializeUtil::EncodeBytes(bytes);
    EXPECT_TRUE(FileUtil::WriteAllBytes(PathDefine::GetStatisticsSpecialDataPath(), bytes));
  }
  testing_support::TestWorld world_;
};

TEST_F(SentStepsTest, StepsSurviveARestartInTheStoredForm) {
  {
    // The inner scope destroys this agent before the second one is built, as a restart would.
    LV_StatisticsTSConfigAgent agent;
    agent.Init();
    agent.Load();
    EXPECT_TRUE(agent.IsDone());
    agent.AddPictureOperation("lion", Normal::show);
    agent.AddPictureOperation("lion", Special::likeFinish);  // the same record
    agent.AddPictureOperation("", Normal::click);            // no name: nothing
    agent.AddStoryBookOperation("forest", Book::enter);
    agent.AddStoryBookOperation("forest", Book::enter);  // twice: unchanged
    agent.WriteToFile();
  }
  // The masks are 1 << 1 = 2 for show, 1 << 2 = 4 for likeFinish and 1 << 4 = 16 for enter. The
  // repeated enter leaves 16 because setting a set bit changes nothing.
  EXPECT_EQ(StoredJson(),
            R"({"DataImageFunnel":[{"NormalOperation":2,"SpecailOperation":4,"PicName":"lion"}],)"
            R"("StoryBookFunnel":{"forest":{"Operation":{"MultipleIntValue":16},"StoryName":"forest"}}})");
  LV_StatisticsTSConfigAgent agent;
  agent.Load();
  EXPECT_TRUE(agent.IsPicExistOperation("lion", Normal::show));
  EXPECT_FALSE(agent.IsPicExistOperation("lion", Special::likeUnFinish));  // normal 1 and special 1 are apart
  EXPECT_TRUE(agent.IsPicExistOperation("lion", Special::likeFinish));
  EXPECT_FALSE(agent.IsPicExistOperation("lion", Normal::click));
  EXPECT_FALSE(agent.IsPicExistOperation("tiger", Normal::show));
  EXPECT_TRUE(agent.IsStoryBookExistOperation("forest", Book::enter));
  EXPECT_FALSE(agent.IsStoryBookExistOperation("forest", Book::show));
  EXPECT_FALSE(agent.IsStoryBookExistOperation("sea", Book::enter));
}

TEST_F(SentStepsTest, ARepeatedPictureRecordIndexesTheFirst) {
  Store(R"({"DataImageFunnel":[{"NormalOperation":2,"SpecailOperation":0,"PicName":"a"},)"
        R"({"NormalOperation":8,"SpecailOperation":0,"PicName":"a"}],"StoryBookFunnel":{}})");
  LV_StatisticsTSConfigAgent agent;
  agent.Load();
  EXPECT_TRUE(agent.IsPicExistOperation("a", Normal::show));
  EXPECT_FALSE(agent.IsPicExistOperation("a", Normal::finish));
  // The click bit, 4, joins the first record's 2 to make 6; the second record keeps its 8.
  agent.AddPictureOperation("a", Normal::click);
  ASSERT_EQ(agent.GetData()->DataImageFunnel.size(), 2u);
  EXPECT_EQ(agent.GetData()->DataImageFunnel[0]->NormalOperation, 6u);
  EXPECT_EQ(agent.GetData()->DataImageFunnel[1]->NormalOperation, 8u);
}

TEST_F(SentStepsTest, ADamagedFileStartsEmptyAndNothingBeforeALoad) {
  LV_StatisticsTSConfigAgent unloaded;
  unloaded.AddPictureOperation("a", Normal::show);
  EXPECT_FALSE(unloaded.IsPicExistOperation("a", Normal::show));
  unloaded.WriteToFile();
  EXPECT_FALSE(engine::files::Exists(PathDefine::GetStatisticsSpecialDataPath()));

  // Expected before Load runs, since the damaged file is noticed there.
  world_.ExpectLog(engine::LogType::Warning, "");
  const std::vector<uint8_t> junk{1, 2, 3, 4};
  EXPECT_TRUE(FileUtil::WriteAllBytes(PathDefine::GetStatisticsSpecialDataPath(), junk));
  LV_StatisticsTSConfigAgent agent;
  agent.Load();
  // After a failed read the data is an empty object, not null, and the agent still counts as done.
  ASSERT_NE(agent.GetData(), nullptr);
  EXPECT_TRUE(agent.GetData()->DataImageFunnel.empty());
  EXPECT_TRUE(agent.IsDone());
}

}  // namespace
