// The whole app headless, as a player meets it: start-up, the gallery, a picture painted to the end with taps, the
// finish panel's save, share and video, the painted cell, My Painting, and a second start that finds it all kept.
// The same road runs in a real X server (xvfb_road_e2e_test.cpp) where Xvfb is installed.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/e2e/e2e_files.h"
#include "app/e2e/whole_road.h"

namespace {

namespace fs = std::filesystem;

class WholeRoadHeadless : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists("./src/app/brimvale")) GTEST_SKIP() << "the executable is not built here";
    if (!fs::is_directory("./assets/resources")) GTEST_SKIP() << "the app package is not built here";
    dir = fs::temp_directory_path() / ("brimvale-whole-road-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    shots = fs::current_path() / "screenshots" / "whole_road";
    fs::remove_all(shots);
    fs::create_directories(shots);
  }
  void TearDown() override { fs::remove_all(dir); }

  int Run(const std::string& scriptName) {
    std::ofstream(dir / "script.jsonl") << whole_road::Script(scriptName, shots);
    const std::string cmd = "SDL_AUDIODRIVER=dummy ./src/app/brimvale --headless --mute --net off --data-dir " +
                            (dir / "data").string() + " --album-root " + (dir / "album").string() + " --ui-script " +
                            (dir / "script.jsonl").string() + " >" + (dir / "out.txt").string() + " 2>" +
                            (dir / "err.txt").string();
    const int st = std::system(cmd.c_str());
    return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  }
  std::string Output() const { return e2e_files::Read(dir / "err.txt") + e2e_files::Read(dir / "out.txt"); }

  fs::path dir, shots;
};

TEST_F(WholeRoadHeadless, APictureIsPaintedFinishedSharedAndKeptForTheNextStart) {
  ASSERT_EQ(Run("whole_road.jsonl"), 0) << Output();
  for (const std::string& problem : whole_road::CheckFiles(dir / "data", dir / "album")) ADD_FAILURE() << problem;
  for (const std::string& problem : whole_road::CheckPaintedCell(shots)) ADD_FAILURE() << problem;
  ASSERT_EQ(Run("whole_road_second_start.jsonl"), 0) << Output();
  for (const std::string& name : whole_road::kShots) {
    const auto [w, h] = e2e_files::PngSize(shots / (name + ".png"));
    EXPECT_EQ(w * 16, h * 9) << name << ": the portrait screen, " << w << "x" << h;
  }
  // The first start's My Painting and the second's are the same screen: the finished picture was kept.
  const auto first = whole_road::ReadPng(shots / "9_my_painting.png");
  const auto second = whole_road::ReadPng(shots / "11_second_start_my_painting.png");
  ASSERT_TRUE(first && second);
  EXPECT_LT(whole_road::DifferingShare(whole_road::Quarter(*first), whole_road::Quarter(*second)), 0.01);
  // Headless frames are alike from run to run: a tight tolerance.
  for (const std::string& problem : whole_road::CompareWithReferences(shots, 0.02)) ADD_FAILURE() << problem;
}

}  // namespace
