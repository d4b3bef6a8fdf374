#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "storage/LV_UrlDef.h"
#include "daily_story_events/e2e/script_road.h"
#include "support/loopback_server.h"

namespace {

namespace fs = std::filesystem;
using namespace script_road;

// The event list's road on the real executable, headless, with the build's mirror as the content network
// (tests/daily_story_events/e2e/events_road.jsonl): --events loads the list, the activity list shows it, a tap
// opens the first event's address.
TEST(EventsRoadE2e, TheEventListReachesTheActivityListAndATapOpensTheFirstEvent) {
  if (!fs::exists("./src/app/brimvale")) GTEST_SKIP() << "the executable is not built here";
  if (!fs::is_directory("./assets/resources") || !fs::is_directory("./mirror"))
    GTEST_SKIP() << "the app package is not built here";
  testsupport::LoopbackServer server(fs::absolute("./mirror").string());
  const fs::path dir = FreshFolder("events");
  ASSERT_TRUE(RunScript(dir, "events_road",
                        "--verbose --net lan --cdn-host " + server.Host() + " --events --dev-view Windowactivity"));
  for (const char* shot : {"activity_list.png", "activity_list_scrolled.png"})
    EXPECT_TRUE(fs::exists(dir / "shots" / shot)) << shot;
  const std::string log = AppLog(dir);
  EXPECT_NE(log.find("--dev-view: Windowactivity opened"), std::string::npos) << log.substr(0, 3000);
  EXPECT_NE(log.find("do--something"), std::string::npos) << log.substr(0, 3000);
  EXPECT_NE(log.find("open url: https://www.example.com/brimvale/events/spring-garden"), std::string::npos)
      << log.substr(0, 3000);
  EXPECT_GE(server.RequestCount(LV_UrlDef::GetEventConfigDataUrl().urlContent()), 1);
  fs::remove_all(dir);
}

}  // namespace
