#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "daily_story_events/e2e/script_road.h"

namespace {

namespace fs = std::filesystem;
using namespace script_road;

// The daily tab's road on the real executable, headless (tests/daily_story_events/e2e/daily_road.jsonl): the box
// shows over the tab, a tap opens it, the reveal and the list follow, and a tap on today's picture reaches the
// loading window with that picture's click.
TEST(DailyRoadE2e, TheBoxOpensTodaysPictureAndATapOnItReachesTheLoadingWindow) {
  if (!fs::exists("./src/app/brimvale")) GTEST_SKIP() << "the executable is not built here";
  if (!fs::is_directory("./assets/resources")) GTEST_SKIP() << "the app package is not built here";
  const fs::path dir = FreshFolder("daily");
  ASSERT_TRUE(RunScript(dir, "daily_road", "--verbose --net off --open-tab Daily"));
  for (const char* shot : {"box.png", "opening.png", "reveal.png", "list.png"})
    EXPECT_TRUE(fs::exists(dir / "shots" / shot)) << shot;
  const std::string log = AppLog(dir);
  EXPECT_NE(log.find("DailyTabRoad: the daily lists stand for"), std::string::npos) << log.substr(0, 3000);
  // The tapped picture is the daily picture of the run's day, clicked from the daily list.
  EXPECT_NE(log.find(", daily, click"), std::string::npos) << log.substr(0, 3000);
  EXPECT_EQ(log.find("the reward box did not open"), std::string::npos);
  fs::remove_all(dir);
}

}  // namespace
