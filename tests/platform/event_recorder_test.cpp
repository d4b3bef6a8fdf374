/*
 * Drives the process-wide event recorder through its public calls and checks the two places a
 * record ends up: the list in memory and the file analytics/events.jsonl below the data folder.
 * The fixture pins the clock and uses a separate folder per test, so whole lines can be compared
 * as text. Setting the data folder itself writes a run_start record, which is why line counts are
 * higher than the number of explicit calls.
 */
#include "platform/event_recorder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "platform/analytics_service.h"
#include "platform/deliver.h"

namespace {

// A missing file gives an empty list, since the first getline already fails; the newline after the
// last record adds no empty entry.
std::vector<std::string> Lines(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// A recorder writing into a folder of its own, put back to its defaults afterwards.
class EventRecorderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name together keep tests that run side by side out of each other's
    // folder.
    folder_ =
        std::filesystem::temp_directory_path() / ("brimvale_recorder_" + std::to_string(::getpid()) + "_" +
                                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder_);
    // The recorder outlives the single test, so records left by an earlier one would upset the
    // exact counts below.
    rec.Clear();
    rec.SetClock([] { return int64_t{1718452800000}; });
  }
  void TearDown() override {
    // Unset first, so the recorder no longer points into the folder when it is deleted below.
    rec.SetDataFolder({});
    rec.SetClock(nullptr);
    rec.SetMemoryLimit(platform::EventRecorder::kDefaultMemoryRecords);
    rec.SetFileLimit(platform::EventRecorder::kDefaultFileBytes);
    rec.Clear();
    std::filesystem::remove_all(folder_);
  }
  std::filesystem::path folder_;
  platform::EventRecorder& rec = platform::EventRecorder::Get();
};

TEST_F(EventRecorderTest, AppendsOneJsonLinePerEventAfterTheRunStartAndKeepsThemInMemory) {
  rec.SetDataFolder(folder_);
  platform::AnalyticsService::Get().LogEvent("s_image_start",
                                             {{"name", std::string("p1")}, {"n", int64_t{2}}, {"x", 0.25}});
  platform::AnalyticsService::Get().SetUserProperty("texture_shape", "star");
  rec.Record("social", "bad \xFF text");  // invalid UTF-8 is replaced, the line is kept

  // The recorder still holds the file at this point, so reading it back also shows that records
  // reach the disk as they are made, not at exit.
  std::vector<std::string> lines = Lines(folder_ / "analytics" / "events.jsonl");
  ASSERT_EQ(lines.size(), 4u);
  // The pid differs from run to run, so just the start of the line is compared: rfind with
  // position 0 matches there or nowhere.
  EXPECT_EQ(lines[0].rfind(R"({"t":1718452800000,"service":"recorder","name":"run_start","params":{"pid":)", 0), 0u)
      << lines[0];
  EXPECT_EQ(
      lines[1],
      R"({"t":1718452800000,"service":"analytics","name":"s_image_start","params":{"name":"p1","n":2,"x":0.25}})");
  EXPECT_EQ(lines[2],
            R"({"t":1718452800000,"service":"user_property","name":"texture_shape","params":{"value":"star"}})");
  // EF BF BD is the UTF-8 form of U+FFFD, the replacement character.
  EXPECT_NE(lines[3].find("bad \xEF\xBF\xBD text"), std::string::npos);
  EXPECT_EQ(rec.Events().size(), 4u);
  EXPECT_EQ(rec.NamesOf("analytics"), (std::vector<std::string>{"s_image_start"}));

  // A second run on the same folder appends, after its own run start.
  rec.SetDataFolder(folder_);
  rec.Record("social", "second run");
  lines = Lines(folder_ / "analytics" / "events.jsonl");
  // Four old lines, the new run_start at index 4 and the new record make six.
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_NE(lines[4].find(R"("name":"run_start")"), std::string::npos);
}

TEST_F(EventRecorderTest, MemoryKeepsTheNewestRecordsOnly) {
  rec.SetMemoryLimit(3);
  for (int i = 0; i < 10; ++i) rec.Record("social", "e" + std::to_string(i));
  // Ten records against a limit of three: e0 to e6 go, and those are the seven counted as dropped.
  EXPECT_EQ(rec.NamesOf("social"), (std::vector<std::string>{"e7", "e8", "e9"}));
  EXPECT_EQ(rec.DroppedFromMemory(), 7u);
  rec.Clear();
  EXPECT_TRUE(rec.Events().empty());
  EXPECT_EQ(rec.DroppedFromMemory(), 0u);
}

// Past the size bound the full file becomes the one old file; an older one goes; no line is split or lost
// between the two newest files.
TEST_F(EventRecorderTest, RotatesAtTheSizeBoundKeepingOneOldFile) {
  // A line here takes at most 97 bytes with its newline, so four fit (388) and a fifth would pass
  // 400. Forty events therefore rotate the file many times.
  rec.SetFileLimit(400);
  rec.SetDataFolder(folder_);
  for (int i = 0; i < 40; ++i) rec.Record("social", "event_" + std::to_string(i), {{"pad", std::string(20, 'x')}});
  auto current = folder_ / "analytics" / "events.jsonl";
  auto old = folder_ / "analytics" / "events.jsonl.1";
  ASSERT_TRUE(std::filesystem::exists(old));
  EXPECT_EQ(rec.OldLogFile(), old);
  EXPECT_LE(std::filesystem::file_size(current), 400u);
  EXPECT_LE(std::filesystem::file_size(old), 400u);
  // Old file first, then the current one, so the joined list runs from oldest to newest.
  std::vector<std::string> all = Lines(old);
  for (const std::string& line : Lines(current)) all.push_back(line);
  ASSERT_FALSE(all.empty());
  for (const std::string& line : all) EXPECT_TRUE(nlohmann::json::accept(line)) << line;
  EXPECT_NE(all.back().find("event_39"), std::string::npos);
  // The two files hold the newest lines in order, one after the other.
  int first = std::stoi(nlohmann::json::parse(all.front())["name"].get<std::string>().substr(6));
  // Skipping the six characters of "event_" leaves the number to count up from. This relies on
  // run_start having been rotated away long before, as its name would not parse as a number.
  for (size_t i = 0; i < all.size(); ++i)
    EXPECT_EQ(nlohmann::json::parse(all[i])["name"], "event_" + std::to_string(first + static_cast<int>(i)));
  EXPECT_EQ(
      std::distance(std::filesystem::directory_iterator(folder_ / "analytics"), std::filesystem::directory_iterator()),
      2)
      << "one old file only";
}

// The file is opened once: records keep going to the file the recorder holds, even when it was moved away.
TEST_F(EventRecorderTest, WritesToTheFileItOpenedOnce) {
  rec.SetDataFolder(folder_);
  rec.Record("social", "before");
  auto current = folder_ / "analytics" / "events.jsonl";
  auto moved = folder_ / "moved.jsonl";
  // A rename on the same file system keeps an open file usable, so later writes follow it to the
  // new name.
  std::filesystem::rename(current, moved);
  rec.Record("social", "after");
  EXPECT_FALSE(std::filesystem::exists(current)) << "no second open";
  std::vector<std::string> lines = Lines(moved);
  // run_start, "before" and "after", all in the moved file.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_NE(lines[2].find(R"("name":"after")"), std::string::npos);
}

TEST_F(EventRecorderTest, AnUnwritableFolderKeepsRecordsInMemory) {
  // A plain file takes the name of the folder the recorder needs, so creating that folder fails
  // even for a user whom permissions would not stop.
  std::filesystem::create_directories(folder_);
  { std::ofstream(folder_ / "analytics") << "a file where the folder should be"; }
  rec.SetDataFolder(folder_);
  rec.Record("social", "kept");
  EXPECT_EQ(rec.NamesOf("social"), std::vector<std::string>{"kept"});
}

}  // namespace
