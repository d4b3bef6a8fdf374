#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "storage/LV_UrlDef.h"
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

// The event list's road on the real executable, headless, with the build's mirror as the content network
// (tests/daily_story_events/e2e/events_road.jsonl): --events loads the list, the activity list shows it, a tap
// opens the first event's address.
TEST(EventsRoadE2e, TheEventListReachesTheActivityListAndATapOpensTheFirstEvent) {
  if (!fs::exists("./src/app/brimvale")) GTEST_SKIP() << "the executable is not built here";
  if (!fs::is_directory("./assets/resources") || !fs::is_directory("./mirror"))
    GTEST_SKIP() << "the app package is not built here";
  testsupport::LoopbackServer server(fs::absolute("./mirror").string());
  const fs::path dir = fs::temp_directory_path() / ("brimvale-events-e2e-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "shots");
  const std::string script = Read(fs::path(BRIMVALE_SOURCE_DIR) / "tests/daily_story_events/e2e/events_road.jsonl");
  ASSERT_FALSE(script.empty());
  std::ofstream(dir / "script.jsonl") << Replace(script, "SHOTS", (dir / "shots").string());
  const std::string cmd = "./src/app/brimvale --headless --verbose --net lan --cdn-host " + server.Host() +
                          " --data-dir " + (dir / "data").string() + " --events --dev-view Windowactivity" +
                          " --ui-script " + (dir / "script.jsonl").string() + " >" + (dir / "out.txt").string() +
                          " 2>" + (dir / "err.txt").string();
  const int st = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(st));
  ASSERT_EQ(WEXITSTATUS(st), 0) << Read(dir / "err.txt") << Read(dir / "out.txt");
  for (const char* shot : {"activity_list.png", "activity_list_scrolled.png"})
    EXPECT_TRUE(fs::exists(dir / "shots" / shot)) << shot;
  const std::string log = Read(dir / "data" / "logs" / "brimvale.log");
  EXPECT_NE(log.find("--dev-view: Windowactivity opened"), std::string::npos) << log.substr(0, 3000);
  EXPECT_NE(log.find("do--something"), std::string::npos) << log.substr(0, 3000);
  EXPECT_NE(log.find("open url: https://www.example.com/brimvale/events/spring-garden"), std::string::npos)
      << log.substr(0, 3000);
  EXPECT_GE(server.RequestCount(LV_UrlDef::GetEventConfigDataUrl().urlContent()), 1);
  fs::remove_all(dir);
}

}  // namespace
