// The real executable painting a picture through the game HUD (--paint-screen game) to the finish panel, and the
// finish panel's buttons pressed after either older screen.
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

// These tests see the app only from outside: its exit code, the files it writes and its error
// text. Each test has a folder of its own, removed before and after it.
class PaintGameScreenE2e : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists("./src/app/brimvale")) GTEST_SKIP() << "the executable is not built here";
    if (!fs::is_directory("./assets/resources")) GTEST_SKIP() << "the app package is not built here";
    dir = fs::temp_directory_path() / ("brimvale-paint-game-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  // Waits until the app has exited, so its files are complete when the test reads them. Output and
  // errors are overwritten by the next call, while the data folder is kept, so a second run in the
  // same test finds the saves of the first. A run that does not exit normally gives -1.
  int Run(const std::string& args) const {
    const std::string cmd = "./src/app/brimvale " + args + " --net off --data-dir " + (dir / "data").string() + " >" +
                            (dir / "out.txt").string() + " 2>" + (dir / "err.txt").string();
    const int st = std::system(cmd.c_str());
    return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  }
  fs::path dir;
};

TEST_F(PaintGameScreenE2e, APictureIsPaintedToTheFinishPanelThroughTheGameHud) {
  fs::create_directories("./screenshots/paint_ui");
  // The screenshot goes outside the test's folder, so it is still there after TearDown.
  const std::string shot = "./screenshots/paint_ui/PanelGame_through_screen.png";
  const int code = Run(std::string("paint ") + kPicture + " --through-screen --paint-screen game --out " +
                       (dir / "out").string() + " --screenshot " + shot);
  ASSERT_EQ(code, 0) << e2e_files::Read(dir / "err.txt");
  // With exceptions turned off, a missing or broken summary parses to a discarded value, and the
  // is_object check then fails with a plain message instead of a throw.
  const auto summary = nlohmann::json::parse(e2e_files::Read(dir / "out" / "summary.json"), nullptr, false);
  ASSERT_TRUE(summary.is_object());
  EXPECT_EQ(summary["paintScreen"], "game");
  EXPECT_TRUE(summary["finished"]);
  EXPECT_TRUE(summary["screenLeftForFinish"]);
  EXPECT_TRUE(summary["finishPanelOpen"]);
  EXPECT_EQ(summary["verdicts"]["WrongColor"], 0);
  EXPECT_EQ(summary["swatchesTapped"].size(), summary["coloursPainted"].size()) << "every colour chosen by a tap";
  EXPECT_EQ(summary["coloursPainted"].size(), 8u);
  // A missing or damaged screenshot reads as 0 by 0, so this one check covers both its existence
  // and its size.
  EXPECT_EQ(e2e_files::PngSize(shot), std::make_pair(1080, 1920));
}

// Both older screens hand over to the live screen's finish panel, so a run through either presses its Save, Share and
// Share video buttons when asked, and lists what each wrote.
TEST_F(PaintGameScreenE2e, TheFinishActionsRunAfterEitherOlderScreen) {
  for (const char* screen : {"game", "legacy"}) {
    SCOPED_TRACE(screen);
    // Without this the second screen would open the picture already finished by the first, with
    // nothing left to paint.
    fs::remove_all(dir / "data");
    const fs::path out = dir / (std::string("out_") + screen);
    const int code = Run(std::string("paint ") + kPicture + " --through-screen --paint-screen " + screen +
                         " --finish-actions save,share,video --out " + out.string());
    ASSERT_EQ(code, 0) << e2e_files::Read(dir / "err.txt");
    const auto summary = nlohmann::json::parse(e2e_files::Read(out / "summary.json"), nullptr, false);
    ASSERT_TRUE(summary.is_object());
    EXPECT_TRUE(summary["finishPanel"]["shown"]);
    const struct {
      const char* action;
      std::size_t files;
      const char* last;
    } cases[] = {{"save", 1, ".png"}, {"share", 2, ".png.json"}, {"video", 3, ".mp4.json"}};
    for (const auto& c : cases) {
      SCOPED_TRACE(c.action);
      const auto& entry = summary["finishPanel"]["actions"][c.action];
      ASSERT_TRUE(entry.is_object()) << summary["finishPanel"].dump();
      EXPECT_FALSE(entry.contains("error")) << entry.dump();
      // This has to stop the test on a wrong count, since back() below needs a list that is not
      // empty.
      ASSERT_EQ(entry["files"].size(), c.files) << entry.dump();
      for (const auto& f : entry["files"]) EXPECT_TRUE(fs::is_regular_file(f.get<std::string>())) << f;
      EXPECT_TRUE(entry["files"].back().get<std::string>().ends_with(c.last)) << entry.dump();
    }
  }
}

TEST_F(PaintGameScreenE2e, AnUnknownScreenIsABadCommandLine) {
  EXPECT_EQ(Run(std::string("paint ") + kPicture + " --through-screen --paint-screen paper"), 2);
  // The screen name is checked even without the paint command, where no painting would use it.
  EXPECT_EQ(Run("--headless --frames 1 --paint-screen paper"), 2);
}

}  // namespace
