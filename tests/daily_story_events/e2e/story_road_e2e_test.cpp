#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "daily_story_events/e2e/script_road.h"
#include "support/loopback_server.h"

namespace {

namespace fs = std::filesystem;
using namespace script_road;

// The story book's road on the real executable, headless, with the content mirror served on the loopback host
// (tests/daily_story_events/e2e/story_road.jsonl): the book opens, a page is painted to its end, and the finish
// panel's continue comes back to the same book with the page finished.
TEST(StoryRoadE2e, APagePaintedToItsEndComesBackToTheSameBookWithItsMark) {
  if (!fs::exists("./src/app/brimvale")) GTEST_SKIP() << "the executable is not built here";
  if (!fs::is_directory("./assets/resources") || !fs::is_directory("./mirror")) GTEST_SKIP() << "no package or mirror";
  const fs::path dir = FreshFolder("story");
  testsupport::LoopbackServer mirror(fs::absolute("./mirror").string());
  ASSERT_TRUE(
      RunScript(dir, "story_road", "--verbose --net lan --cdn-host " + mirror.Host() + " --open-story garden_friends"));
  for (const char* shot : {"book.png", "paint.png", "finish.png", "book_again.png"})
    EXPECT_TRUE(fs::exists(dir / "shots" / shot)) << shot;
  const std::string log = AppLog(dir);
  EXPECT_NE(log.find("--open-story: opening 'garden_friends'"), std::string::npos) << log.substr(0, 3000);
  if (const char* keep = std::getenv("BRIMVALE_KEEP_E2E"); keep && *keep) return;
  fs::remove_all(dir);
}

}  // namespace
