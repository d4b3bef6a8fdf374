#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& file) {
  std::ifstream in(file);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string Replace(std::string text, const std::string& what, const std::string& with) {
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
  return text;
}

// The daily tab's road on the real executable, headless (tests/daily_story_events/e2e/daily_road.jsonl): the box
// shows over the tab, a tap opens it, the reveal and the list follow, and a tap on today's picture reaches the
// loading window with that picture's click.
TEST(DailyRoadE2e, TheBoxOpensTodaysPictureAndATapOnItReachesTheLoadingWindow) {
  if (!fs::exists("./src/app/brimvale")) GTEST_SKIP() << "the executable is not built here";
  if (!fs::is_directory("./assets/resources")) GTEST_SKIP() << "the app package is not built here";
  const fs::path dir = fs::temp_directory_path() / ("brimvale-daily-e2e-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "shots");
  const std::string script = Read(fs::path(BRIMVALE_SOURCE_DIR) / "tests/daily_story_events/e2e/daily_road.jsonl");
  ASSERT_FALSE(script.empty());
  std::ofstream(dir / "script.jsonl") << Replace(script, "SHOTS", (dir / "shots").string());
  const std::string cmd = "./src/app/brimvale --headless --verbose --net off --data-dir " + (dir / "data").string() +
                          " --open-tab Daily --ui-script " + (dir / "script.jsonl").string() + " >" +
                          (dir / "out.txt").string() + " 2>" + (dir / "err.txt").string();
  const int st = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(st));
  ASSERT_EQ(WEXITSTATUS(st), 0) << Read(dir / "err.txt") << Read(dir / "out.txt");
  for (const char* shot : {"box.png", "opening.png", "reveal.png", "list.png"})
    EXPECT_TRUE(fs::exists(dir / "shots" / shot)) << shot;
  const std::string log = Read(dir / "data" / "logs" / "brimvale.log");
  EXPECT_NE(log.find("DailyTabRoad: the daily lists stand for"), std::string::npos) << log.substr(0, 3000);
  // The tapped picture is the daily picture of the run's day, clicked from the daily list.
  EXPECT_NE(log.find(", daily, click"), std::string::npos) << log.substr(0, 3000);
  EXPECT_EQ(log.find("the reward box did not open"), std::string::npos);
  fs::remove_all(dir);
}

}  // namespace
