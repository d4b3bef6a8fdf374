#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

using Record = std::pair<std::string, std::string>;  // service, name

// The real executable, headless, with fixed arguments (nothing from outside the test reaches the command line).
class HeadlessSmoke : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists("./src/app/brimvale")) GTEST_SKIP() << "the executable is not built here";
    dir = fs::temp_directory_path() / ("brimvale-headless-smoke-" + std::to_string(::getpid()));
    fs::remove_all(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  int Run(const std::string& args) const {
    const std::string cmd =
        "./src/app/brimvale --headless --net off --data-dir " + dir.string() + " " + args + " >/dev/null 2>&1";
    const int st = std::system(cmd.c_str());
    return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  }
  std::vector<Record> Records() const {
    std::vector<Record> out;
    std::ifstream in(dir / "analytics" / "events.jsonl");
    for (std::string line; std::getline(in, line);) {
      const auto j = nlohmann::json::parse(line, nullptr, false);
      if (j.is_object()) out.emplace_back(j.value("service", ""), j.value("name", ""));
    }
    return out;
  }
  static std::ptrdiff_t IndexOf(const std::vector<Record>& records, const Record& r) {
    for (std::size_t i = 0; i < records.size(); ++i)
      if (records[i] == r) return static_cast<std::ptrdiff_t>(i);
    return -1;
  }
  fs::path dir;
};

TEST_F(HeadlessSmoke, StartUpRecordsAndAShownVideoThatCompletes) {
  // 600 frames at the fixed 1/60 s are ten seconds of app time: the video fills after half a second and lasts five.
  ASSERT_EQ(Run("--frames 600 --show-ad video"), 0);
  const std::vector<Record> records = Records();
  ASSERT_FALSE(records.empty()) << "no events.jsonl in the data folder";
  for (const Record& startUp : {Record{"social", "init"}, Record{"analytics_sdk", "dependency_check"},
                                Record{"remote_config", "fetch"}, Record{"remote_config", "activate"}})
    EXPECT_GE(IndexOf(records, startUp), 0) << startUp.first << " " << startUp.second;
  const auto loaded = IndexOf(records, {"ad_network", "loaded"});
  const auto displayed = IndexOf(records, {"ad_network", "displayed"});
  const auto reward = IndexOf(records, {"ad_network", "reward"});
  const auto hidden = IndexOf(records, {"ad_network", "hidden"});
  EXPECT_GE(loaded, 0);
  EXPECT_GT(displayed, loaded) << "the video was not shown";
  EXPECT_GT(reward, displayed) << "the video did not complete";
  EXPECT_GT(hidden, reward);
}

TEST_F(HeadlessSmoke, TooFewFramesForTheVideoToEndShowNoReward) {
  // A tenth of the frames at the same step: one second of app time ends before the five-second video does.
  ASSERT_EQ(Run("--frames 60 --show-ad video"), 0);
  const std::vector<Record> records = Records();
  EXPECT_GE(IndexOf(records, {"ad_network", "displayed"}), 0);
  EXPECT_LT(IndexOf(records, {"ad_network", "reward"}), 0);
  // A longer step makes the same frame count cover the whole video.
  fs::remove_all(dir);
  ASSERT_EQ(Run("--frames 60 --fixed-delta 0.2 --show-ad video"), 0);
  EXPECT_GE(IndexOf(Records(), {"ad_network", "reward"}), 0);
}

}  // namespace
