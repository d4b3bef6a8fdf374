#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "daily_story_events/e2e/script_road.h"
#include "support/loopback_server.h"

namespace {

namespace fs = std::filesystem;
using namespace script_road;

// The reward road on the real executable, headless, with the build's mirror as the content network
// (tests/daily_story_events/e2e/reward_road*.jsonl): the first start pops the event's stack, a swipe moves through
// it and Collect closes it; a second start on the same data folder shows the repeat page for the same event.
TEST(RewardRoadE2e, TheStackIsCollectedOnceAndTheSameEventThenShowsTheRepeatPage) {
  if (!fs::exists("./src/app/brimvale")) GTEST_SKIP() << "the executable is not built here";
  if (!fs::is_directory("./assets/resources") || !fs::is_directory("./mirror"))
    GTEST_SKIP() << "the app package is not built here";
  testsupport::LoopbackServer server(fs::absolute("./mirror").string());
  const fs::path dir = FreshFolder("reward");
  for (const char* name : {"reward_road", "reward_road_again"})
    ASSERT_TRUE(
        RunScript(dir, name, "--net lan --cdn-host " + server.Host() + " --events --event-reward event_spring_garden"));
  for (const char* shot : {"reward_stack.png", "reward_second_card.png", "reward_collected.png", "reward_repeat.png"})
    EXPECT_TRUE(fs::exists(dir / "shots" / shot)) << shot;
  fs::remove_all(dir);
}

}  // namespace
