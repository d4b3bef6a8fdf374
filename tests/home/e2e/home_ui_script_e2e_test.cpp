#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/io/files.h"
#include "storage/LV_PlayerSaveConfig.h"
#include "storage/SerializeUtil.h"

namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& file) {
  std::ifstream in(file);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
  return n;
}

// The real executable on the home screen, driven by a --ui-script headless: the bottom menu's taps switch tabs and
// each switch leaves its analytics in the run's event records.
TEST(HomeUiScriptE2e, TheBottomMenuSwitchesTabsAndEachTabLeavesItsAnalytics) {
  if (!fs::exists("./src/app/brimvale")) GTEST_SKIP() << "the executable is not built here";
  if (!fs::is_directory("./assets/resources")) GTEST_SKIP() << "the app package is not built here";
  const fs::path dir = fs::temp_directory_path() / ("brimvale-home-e2e-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string menu = "GameMainWindow/Root/BottomMenu/MenuItem";
  std::ofstream(dir / "script.jsonl") << "{\"step\": \"wait_shown\", \"window\": \"GameMainWindow\", \"frames\": 600}\n"
                                         "{\"step\": \"wait\", \"frames\": 30}\n"
                                         "{\"step\": \"tap\", \"path\": \""
                                      << menu << "3/ClickBtn\"}\n"
                                      << "{\"step\": \"wait\", \"frames\": 30}\n"
                                         "{\"step\": \"screenshot\", \"file\": \""
                                      << (dir / "mine.png").string() << "\"}\n"
                                      << "{\"step\": \"tap\", \"path\": \"" << menu << "0/ClickBtn\"}\n"
                                      << "{\"step\": \"wait\", \"frames\": 30}\n"
                                         "{\"step\": \"tap\", \"path\": \""
                                      << menu << "1/ClickBtn\"}\n"
                                      << "{\"step\": \"wait\", \"frames\": 30}\n"
                                         "{\"step\": \"screenshot\", \"file\": \""
                                      << (dir / "explore.png").string() << "\"}\n";
  const std::string cmd = "./src/app/brimvale --headless --net off --data-dir " + (dir / "data").string() +
                          " --open-window GameMainWindow --ui-script " + (dir / "script.jsonl").string() + " >" +
                          (dir / "out.txt").string() + " 2>" + (dir / "err.txt").string();
  const int st = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(st));
  ASSERT_EQ(WEXITSTATUS(st), 0) << Read(dir / "err.txt");
  EXPECT_NE(Read(dir / "out.txt").find("done: 10 steps"), std::string::npos) << Read(dir / "out.txt");
  EXPECT_TRUE(fs::exists(dir / "mine.png"));
  EXPECT_TRUE(fs::exists(dir / "explore.png"));
  const std::string events = Read(dir / "data" / "analytics" / "events.jsonl");
  // The fourth button (My Painting) reports the comic entry from home, once; the gallery and Explore tabs report
  // none.
  EXPECT_EQ(Count(events, R"("service":"analytics","name":"s_comic_in","params":{"position":"home"})"), 1)
      << events.substr(0, 2000);
  const std::string log = Read(dir / "data" / "logs" / "brimvale.log");
  EXPECT_EQ(Count(log, "has no panel in the template; the switch is refused"), 0) << "Explore has its panel";
  fs::remove_all(dir);
}

// Runs the home road's UI-driver script (tests/home/e2e/home_road.jsonl) on the real executable, headless, on the
// simulated ad network with no video to fill and a player holding no coins: the gallery shows, My Painting and back,
// the coin button opens the coin window, and its watch button, with no video ready, shows the toast. The script
// leaves screenshots of both tabs, the coin window and the toast in ./screenshots/home_road/.
TEST(HomeUiScriptE2e, TheHomeRoadScriptPassesAndLeavesItsScreenshots) {
  if (!fs::exists("./src/app/brimvale")) GTEST_SKIP() << "the executable is not built here";
  if (!fs::is_directory("./assets/resources")) GTEST_SKIP() << "the app package is not built here";
  const fs::path script = fs::path(BRIMVALE_SOURCE_DIR) / "tests/home/e2e/home_road.jsonl";
  ASSERT_TRUE(fs::exists(script));
  const fs::path dir = fs::temp_directory_path() / ("brimvale-home-road-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::ofstream(dir / "ads.json") << R"({"rewarded": {"fill": 0}, "interstitial": {"fill": 0}})";
  const std::string base = "./src/app/brimvale --headless --fixed-delta 0.0166667 --net off --data-dir " +
                           (dir / "data").string() + " --ad-settings " + (dir / "ads.json").string();
  // A first start makes the player's save; its coins (the held ad tokens, which would pay for the video) are then
  // spent, so the coin window finds no video to show.
  std::ofstream(dir / "start.jsonl") << R"({"step": "wait_shown", "window": "GameMainWindow", "seconds": 60})"
                                     << "\n";
  ASSERT_EQ(std::system((base + " --ui-script " + (dir / "start.jsonl").string() + " >/dev/null 2>&1").c_str()), 0);
  const fs::path save = dir / "data" / "FileSave" / "userRuzure";
  ASSERT_TRUE(fs::exists(save));
  std::ifstream in(save, std::ios::binary);
  engine::Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  in.close();
  SerializeUtil::DecodeBytes(bytes);
  std::optional<LV_PlayerSaveConfig> player = SerializeUtil::ToObject<LV_PlayerSaveConfig>(bytes);
  ASSERT_TRUE(player.has_value());
  player->extraInfo.adToken = 0;
  std::optional<engine::Bytes> written = SerializeUtil::ToBytes(*player);
  ASSERT_TRUE(written.has_value());
  engine::Bytes out = std::move(*written);
  SerializeUtil::EncodeBytes(out);
  std::ofstream(save, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
  fs::remove_all("./screenshots/home_road");
  const std::string cmd =
      base + " --ui-script " + script.string() + " >" + (dir / "out.txt").string() + " 2>" + (dir / "err.txt").string();
  const int st = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(st));
  ASSERT_EQ(WEXITSTATUS(st), 0) << Read(dir / "out.txt") << Read(dir / "err.txt");
  EXPECT_NE(Read(dir / "out.txt").find("done: 22 steps"), std::string::npos) << Read(dir / "out.txt");
  for (const char* shot : {"gallery", "my_painting", "coin_window", "toast"})
    EXPECT_TRUE(fs::exists(fs::path("./screenshots/home_road") / (std::string(shot) + ".png"))) << shot;
  const std::string events = Read(dir / "data" / "analytics" / "events.jsonl");
  EXPECT_EQ(Count(events, R"("service":"analytics","name":"s_user_clickvideo_fail")"), 1)
      << "the watch button found no video";
  EXPECT_EQ(Count(events, R"("service":"analytics","name":"s_video_reward")"), 0);
  const std::string log = Read(dir / "data" / "logs" / "brimvale.log");
  EXPECT_EQ(Count(log, "[error]"), 0) << log.substr(0, 4000);
  fs::remove_all(dir);
}

}  // namespace
