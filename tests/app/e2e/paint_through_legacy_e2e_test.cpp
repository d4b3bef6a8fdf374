// The real executable painting a picture through the game HUD (--paint-screen legacy) to the finish panel.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "app/e2e/e2e_files.h"

namespace {

namespace fs = std::filesystem;
constexpr const char* kPicture = "animal_pig_3";  // eight colours, a few rooms each

class PaintLegacyScreenE2e : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists("./src/app/brimvale")) GTEST_SKIP() << "the executable is not built here";
    if (!fs::is_directory("./assets/resources")) GTEST_SKIP() << "the app package is not built here";
    // The process id keeps test processes running at once out of each other's folders, and the
    // removal below clears what an earlier process with the same id left.
    dir = fs::temp_directory_path() / ("brimvale-paint-legacy-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  int Run(const std::string& args) const {
    const std::string cmd = "./src/app/brimvale " + args + " --net off --data-dir " + (dir / "data").string() + " >" +
                            (dir / "out.txt").string() + " 2>" + (dir / "err.txt").string();
    const int st = std::system(cmd.c_str());
    // The call returns a wait status, not an exit code, so it is decoded first; -1 stands for a
    // shell that did not exit normally.
    return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  }
  fs::path dir;
};

TEST_F(PaintLegacyScreenE2e, APictureIsPaintedToTheFinishPanelThroughTheLegacyScreen) {
  fs::create_directories("./screenshots/paint_ui");
  // Kept outside the temporary folder, so the picture outlives TearDown.
  const std::string shot = "./screenshots/paint_ui/Panel_PaintView_through_screen.png";
  const int code = Run(std::string("paint ") + kPicture + " --through-screen --paint-screen legacy --out " +
                       (dir / "out").string() + " --screenshot " + shot);
  ASSERT_EQ(code, 0) << e2e_files::Read(dir / "err.txt");
  // With exceptions turned off, text that is not JSON yields a discarded value, which the object
  // check below turns into a plain test failure.
  const auto summary = nlohmann::json::parse(e2e_files::Read(dir / "out" / "summary.json"), nullptr, false);
  ASSERT_TRUE(summary.is_object());
  EXPECT_EQ(summary["paintScreen"], "legacy");
  EXPECT_TRUE(summary["finished"]);
  EXPECT_TRUE(summary["screenLeftForFinish"]);
  EXPECT_TRUE(summary["finishPanelOpen"]);
  EXPECT_EQ(summary["verdicts"]["WrongColor"], 0);
  // Only the two counts are compared here, not which colours they hold.
  EXPECT_EQ(summary["swatchesTapped"].size(), summary["coloursPainted"].size()) << "every colour chosen by a tap";
  // Tied to the picture chosen above: another picture needs its own colour count here.
  EXPECT_EQ(summary["coloursPainted"].size(), 8u);
  EXPECT_EQ(e2e_files::PngSize(shot), std::make_pair(1080, 1920));
}

}  // namespace
