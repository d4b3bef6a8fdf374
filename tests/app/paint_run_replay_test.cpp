/*
 * Runs the paint command with --video through a shell and judges the replay by what lands on disk:
 * the numbered frames, the summary and the MP4. The fixture gives each test a fresh folder for
 * both data and output, and skips where the executable or the pictures are missing. One test needs
 * ffmpeg and the other hides it; both must end with exit code 0 and 41 frames.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

struct RunResult {
  int status = -1;
  std::string err;
};

// Runs the built paint run with fixed arguments (nothing from outside the test reaches the command line); the
// environment prefix sets PATH for the run.
RunResult PaintRun(const std::string& env, const std::string& args, const fs::path& errFile) {
  const std::string cmd = env + " ./src/app/brimvale paint " + args + " >/dev/null 2>" + errFile.string();
  RunResult r;
  const int st = std::system(cmd.c_str());
  // A status that is not a plain exit becomes -1, which cannot pass for the 0 the tests ask for.
  r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  std::ifstream in(errFile);
  std::stringstream text;
  text << in.rdbuf();
  r.err = text.str();
  return r;
}

// Tries each PATH folder for a file this user may execute; an unset PATH reads as empty and gives
// false.
bool FfmpegOnPath() {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "");
  for (std::string dir; std::getline(dirs, dir, ':');)
    if (!dir.empty() && ::access((fs::path(dir) / "ffmpeg").c_str(), X_OK) == 0) return true;
  return false;
}

class PaintRunReplay : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists("./src/app/brimvale")) GTEST_SKIP() << "the executable is not built here";
    // Builds without the generated package (the sanitizer builds) have no pictures to paint.
    if (!fs::is_directory("./assets/files/ImageDatas")) GTEST_SKIP() << "the app package is not built here";
    dir = fs::temp_directory_path() / ("brimvale-replay-run-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  std::string Args() const {
    // 40 taps, then the replay of those 40 steps: one step a frame.
    return "animal_pig_3 --stop-after 40 --video --data-dir " + (dir / "data").string() + " --out " +
           (dir / "out").string();
  }
  nlohmann::json Summary() const {
    std::ifstream in(dir / "out" / "summary.json");
    // Parses without exceptions: a missing or broken file gives a discarded value, which fails the
    // tests' is_object() check.
    return nlohmann::json::parse(in, nullptr, false);
  }
  // Counts up from 00000.jpg to the first missing number, so 41 means 00000 to 00040 without a
  // gap.
  int FrameFiles() const {
    int n = 0;
    char name[16];
    for (;; ++n) {
      std::snprintf(name, sizeof name, "%05d.jpg", n);
      if (!fs::is_regular_file(dir / "out" / "replay_frames" / name)) break;
    }
    return n;
  }
  fs::path dir;
};

TEST_F(PaintRunReplay, ReplayFramesAndTheVideoLandInTheOutputFolder) {
  if (!FfmpegOnPath()) GTEST_SKIP() << "no ffmpeg on PATH";
  const RunResult r = PaintRun("", Args(), dir / "err.txt");
  ASSERT_EQ(r.status, 0) << r.err;
  const nlohmann::json s = Summary();
  ASSERT_TRUE(s.is_object());
  EXPECT_EQ(s["replay"]["frameCount"], 40);
  EXPECT_EQ(s["replay"]["framesWritten"], 41) << "the unpainted picture, then one frame a step";
  EXPECT_EQ(s["replay"]["writeFailed"], false);
  EXPECT_EQ(FrameFiles(), 41);
  const fs::path video = dir / "out" / "animal_pig_3_replay.mp4";
  ASSERT_TRUE(fs::is_regular_file(video));
  std::ifstream in(video, std::ios::binary);
  char head[8] = {};
  in.read(head, 8);
  // An MP4 opens with a four-byte box size and then the box type, so the mark sits in bytes 4 to
  // 7.
  EXPECT_EQ(std::string(head + 4, 4), "ftyp") << "an MP4 file";
  EXPECT_FALSE(fs::exists(video.string() + ".tmp"));
}

TEST_F(PaintRunReplay, WithoutFfmpegTheRunSaysSoAndStillWritesTheFrames) {
  // The setting reaches this child run only. The executable is named by a path with slashes, so it
  // starts without a PATH search.
  const RunResult r = PaintRun("PATH=/nonexistent", Args(), dir / "err.txt");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("ffmpeg was not found"), std::string::npos) << r.err;
  EXPECT_EQ(FrameFiles(), 41);
  EXPECT_FALSE(fs::exists(dir / "out" / "animal_pig_3_replay.mp4"));
  const nlohmann::json s = Summary();
  ASSERT_TRUE(s.is_object());
  EXPECT_TRUE(s["replay"]["video"].is_null());
}

}  // namespace
