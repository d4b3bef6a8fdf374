#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/loopback_server.h"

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

// The reward road on the real executable, headless, with the build's mirror as the content network
// (tests/daily_story_events/e2e/reward_road*.jsonl): the first start pops the event's stack, a swipe moves through
// it and Collect closes it; a second start on the same data folder shows the repeat page for the same event.
TEST(RewardRoadE2e, TheStackIsCollectedOnceAndTheSameEventThenShowsTheRepeatPage) {
  if (!fs::exists("./src/app/brimvale")) GTEST_SKIP() << "the executable is not built here";
  if (!fs::is_directory("./assets/resources") || !fs::is_directory("./mirror"))
    GTEST_SKIP() << "the app package is not built here";
  testsupport::LoopbackServer server(fs::absolute("./mirror").string());
  const fs::path dir = fs::temp_directory_path() / ("brimvale-reward-e2e-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "shots");
  for (const char* name : {"reward_road", "reward_road_again"}) {
    SCOPED_TRACE(name);
    const std::string script =
        Read(fs::path(BRIMVALE_SOURCE_DIR) / "tests/daily_story_events/e2e" / (std::string(name) + ".jsonl"));
    ASSERT_FALSE(script.empty());
    const fs::path file = dir / (std::string(name) + ".jsonl");
    std::ofstream(file) << Replace(script, "SHOTS", (dir / "shots").string());
    const std::string cmd = "./src/app/brimvale --headless --net lan --cdn-host " + server.Host() + " --data-dir " +
                            (dir / "data").string() + " --events --event-reward event_spring_garden --ui-script " +
                            file.string() + " >" + (dir / "out.txt").string() + " 2>" + (dir / "err.txt").string();
    const int st = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(st));
    ASSERT_EQ(WEXITSTATUS(st), 0) << Read(dir / "err.txt") << Read(dir / "out.txt");
  }
  for (const char* shot : {"reward_stack.png", "reward_second_card.png", "reward_collected.png", "reward_repeat.png"})
    EXPECT_TRUE(fs::exists(dir / "shots" / shot)) << shot;
  fs::remove_all(dir);
}

}  // namespace
