#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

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
                                      << (dir / "gallery.png").string() << "\"}\n";
  const std::string cmd = "./src/app/brimvale --headless --net off --data-dir " + (dir / "data").string() +
                          " --open-window GameMainWindow --ui-script " + (dir / "script.jsonl").string() + " >" +
                          (dir / "out.txt").string() + " 2>" + (dir / "err.txt").string();
  const int st = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(st));
  ASSERT_EQ(WEXITSTATUS(st), 0) << Read(dir / "err.txt");
  EXPECT_NE(Read(dir / "out.txt").find("done: 10 steps"), std::string::npos) << Read(dir / "out.txt");
  EXPECT_TRUE(fs::exists(dir / "mine.png"));
  EXPECT_TRUE(fs::exists(dir / "gallery.png"));
  const std::string events = Read(dir / "data" / "analytics" / "events.jsonl");
  // The fourth button (My Painting) reports the comic entry from home, once; the gallery tab and the refused
  // Discovery tab report none.
  EXPECT_EQ(Count(events, R"("service":"analytics","name":"s_comic_in","params":{"position":"home"})"), 1)
      << events.substr(0, 2000);
  const std::string log = Read(dir / "data" / "logs" / "brimvale.log");
  EXPECT_EQ(Count(log, "has no panel in the template; the switch is refused"), 1) << "the Discovery tap";
  fs::remove_all(dir);
}

}  // namespace
