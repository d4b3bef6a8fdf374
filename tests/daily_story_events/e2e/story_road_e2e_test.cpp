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

// The story book's road on the real executable, headless, with the content mirror served on the loopback host
// (tests/daily_story_events/e2e/story_road.jsonl): the book opens, a page is painted to its end, and the finish
// panel's continue comes back to the same book with the page finished.
TEST(StoryRoadE2e, APagePaintedToItsEndComesBackToTheSameBookWithItsMark) {
  if (!fs::exists("./src/app/brimvale")) GTEST_SKIP() << "the executable is not built here";
  if (!fs::is_directory("./assets/resources") || !fs::is_directory("./mirror")) GTEST_SKIP() << "no package or mirror";
  const fs::path dir = fs::temp_directory_path() / ("brimvale-story-e2e-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "shots");
  const std::string script = Read(fs::path(BRIMVALE_SOURCE_DIR) / "tests/daily_story_events/e2e/story_road.jsonl");
  ASSERT_FALSE(script.empty());
  std::ofstream(dir / "script.jsonl") << Replace(script, "SHOTS", (dir / "shots").string());
  testsupport::LoopbackServer mirror(fs::absolute("./mirror").string());
  const std::string cmd = "./src/app/brimvale --headless --verbose --net lan --cdn-host " + mirror.Host() +
                          " --data-dir " + (dir / "data").string() + " --open-story garden_friends --ui-script " +
                          (dir / "script.jsonl").string() + " >" + (dir / "out.txt").string() + " 2>" +
                          (dir / "err.txt").string();
  const int st = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(st));
  ASSERT_EQ(WEXITSTATUS(st), 0) << Read(dir / "err.txt") << Read(dir / "out.txt").substr(0, 4000);
  for (const char* shot : {"book.png", "paint.png", "finish.png", "book_again.png"})
    EXPECT_TRUE(fs::exists(dir / "shots" / shot)) << shot;
  const std::string log = Read(dir / "data" / "logs" / "brimvale.log");
  EXPECT_NE(log.find("--open-story: opening 'garden_friends'"), std::string::npos) << log.substr(0, 3000);
  if (const char* keep = std::getenv("BRIMVALE_KEEP_E2E"); keep && *keep) return;
  fs::remove_all(dir);
}

}  // namespace
