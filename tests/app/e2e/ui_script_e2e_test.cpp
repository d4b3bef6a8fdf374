/*
 * Runs the built executable on short scripts of one JSON step per line and judges it from outside,
 * by its exit code, its two output streams and the files it leaves. Each test passes script text
 * to Run, which stores it, starts the app through the shell and reads both streams back once the
 * app has ended. The temporary folder is fresh for each test, but runs within one test share its
 * data folder and overwrite the script and output files.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>

#include "app/e2e/e2e_files.h"

namespace {

namespace fs = std::filesystem;

// The real executable driven by --ui-script, headless, in a folder of its own (data, script, screenshots, output).
class UiScriptE2e : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists("./src/app/brimvale")) GTEST_SKIP() << "the executable is not built here";
    dir = fs::temp_directory_path() / ("brimvale-ui-script-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  struct Outcome {
    int code = -1;
    std::string out, err;
  };
  // The second argument replaces the default instead of adding to it, so a caller that passes
  // other flags has to repeat --headless.
  Outcome Run(const std::string& script, const std::string& extra = "--headless") const {
    // The unnamed stream closes at the end of this statement, so the whole script is on disk
    // before the app starts.
    std::ofstream(dir / "script.jsonl") << script;
    const std::string cmd = "./src/app/brimvale " + extra + " --net off --data-dir " + (dir / "data").string() +
                            " --ui-script " + (dir / "script.jsonl").string() + " >" + (dir / "out.txt").string() +
                            " 2>" + (dir / "err.txt").string();
    const int st = std::system(cmd.c_str());
    Outcome o;
    o.code = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    o.out = Read(dir / "out.txt");
    o.err = Read(dir / "err.txt");
    return o;
  }
  static std::string Read(const fs::path& file) { return e2e_files::Read(file); }
  static std::pair<int, int> PngSize(const fs::path& file) { return e2e_files::PngSize(file); }
  fs::path dir;
};

TEST_F(UiScriptE2e, AHeadlessScriptRunsToItsEndAndWritesItsScreenshot) {
  const fs::path shot = dir / "shots" / "start.png";
  const Outcome o =
      Run("{\"step\": \"wait\", \"frames\": 30}\n"
          "{\"step\": \"back\"}\n"
          "{\"step\": \"tap\", \"at\": [540, 960]}\n"
          "{\"step\": \"wait_hidden\", \"window\": \"LVWindow_MessageBox\", \"frames\": 10}\n"
          "{\"step\": \"screenshot\", \"file\": \"" +
          shot.string() + "\"}\n");
  ASSERT_EQ(o.code, 0) << o.err;
  // The wait takes 30 of the 35 frames and leaves five for everything else, so a step that needs
  // one frame more breaks this match.
  EXPECT_NE(o.out.find("done: 5 steps in 35 frames"), std::string::npos) << o.out;
  const auto [w, h] = PngSize(shot);
  // Needed beside the ratio check, which a size of 0x0 would also pass; 1080x1920 passes it with
  // 17280 on both sides.
  EXPECT_GT(w, 0) << "no PNG at " << shot;
  EXPECT_EQ(w * 16, h * 9) << "the app's portrait screen, " << w << "x" << h;
}

// The executable as a player starts it: the start-up window gives way to the gallery, a tap on its first picture
// opens the loading window and then the paint screen (the picture processed on the paint workers), and back returns
// to the gallery.
TEST_F(UiScriptE2e, AGalleryPictureOpensInThePaintScreenAndBackReturns) {
  // Checked here and not in SetUp, so the other tests still run without the package.
  if (!fs::is_directory("./assets/resources")) GTEST_SKIP() << "the app package is not built here";
  const Outcome o =
      Run("{\"step\": \"wait_shown\", \"window\": \"GameMainWindow\", \"frames\": 600}\n"
          "{\"step\": \"wait\", \"frames\": 120}\n"
          "{\"step\": \"tap\", \"at\": [280, 1100]}\n"
          "{\"step\": \"wait_shown\", \"window\": \"Panel_Loading\", \"frames\": 120}\n"
          "{\"step\": \"wait_shown\", \"window\": \"Panel_PaintView_Third\", \"frames\": 1200}\n"
          "{\"step\": \"back\"}\n"
          "{\"step\": \"wait_shown\", \"window\": \"GameMainWindow\", \"frames\": 300}\n");
  EXPECT_EQ(o.code, 0) << o.err;
  // Exit code 0 shows that the script got through; an error logged on the way fails the test too.
  EXPECT_EQ(o.err.find("[error]"), std::string::npos) << o.err;
}

TEST_F(UiScriptE2e, AMissingObjectFailsTheRunWithItsLineAndExitCodeOne) {
  const fs::path shot = dir / "never.png";
  const Outcome o =
      Run("{\"step\": \"wait\", \"frames\": 2}\n"
          "{\"step\": \"tap\", \"path\": \"NoSuchRoot/NoSuchButton\"}\n"
          "{\"step\": \"screenshot\", \"file\": \"" +
          shot.string() + "\"}\n");
  EXPECT_EQ(o.code, 1);
  EXPECT_NE(o.err.find("script.jsonl: line 2: tap \"NoSuchRoot/NoSuchButton\": no object \"NoSuchRoot\" in the "
                       "loaded scenes"),
            std::string::npos)
      << o.err;
  EXPECT_FALSE(fs::exists(shot)) << "no step runs after the failed one";
}

TEST_F(UiScriptE2e, AMalformedLineOrAShortRunFailsWithItsLine) {
  Outcome o = Run("{\"step\": \"wait\", \"frames\": 2}\n{\"step\": \"tapp\", \"path\": \"A\"}\n");
  EXPECT_EQ(o.code, 1);
  EXPECT_NE(o.err.find("line 2: unknown step \"tapp\""), std::string::npos) << o.err;
  EXPECT_FALSE(fs::exists(dir / "data")) << "a bad script is refused before the app starts";
  // --frames still bounds the run: a script longer than the frames ends unfinished.
  o = Run("{\"step\": \"wait\", \"frames\": 50}\n", "--headless --frames 10");
  EXPECT_EQ(o.code, 1);
  EXPECT_NE(o.err.find("line 1: the run ended before the script did"), std::string::npos) << o.err;
}

}  // namespace
