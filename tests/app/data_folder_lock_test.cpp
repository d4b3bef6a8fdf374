// A second instance on one data folder, tried with the built executable while this test holds the folder's lock.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "storage/DataFolderLock.h"

namespace {

// The status is the exit code, or -1 when the command could not be launched or did not exit
// normally.
struct RunResult {
  int status;
  std::string output;  // stdout and stderr
};

RunResult Brimvale(const std::string& args) {
  const std::string cmd = "./src/app/brimvale " + args + " 2>&1";
  RunResult r{-1, {}};
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  // The buffer limits one read, not the output: longer lines arrive in pieces and are joined.
  // Reading to the end before pclose keeps the child from blocking on a full pipe.
  std::array<char, 512> buf{};
  while (fgets(buf.data(), buf.size(), p)) r.output += buf.data();
  const int st = pclose(p);
  r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return r;
}

class DataFolderLockRun : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists("./src/app/brimvale")) GTEST_SKIP() << "the executable is not built here";
    // The process id keeps test processes running at the same time out of each other's folders.
    dir_ = (std::filesystem::temp_directory_path() / ("brimvale-lock-" + std::to_string(::getpid()))).string();
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string dir_;
};

TEST_F(DataFolderLockRun, ASecondAppOnTheFolderSaysSoAndExitsWithoutTouchingIt) {
  // The lock lasts as long as this object holds it, and this test's own process id is the one the
  // second instance must report.
  engine::FileLock::Attempt held = DataFolderLock::Take(dir_);
  ASSERT_EQ(held.status, engine::FileLock::Status::Taken) << held.error;
  RunResult second = Brimvale("--headless --frames 5 --data-dir " + dir_);
  EXPECT_EQ(second.status, 1) << second.output;
  EXPECT_NE(second.output.find("the data folder " + dir_ + " is in use by another brimvale (process " +
                               std::to_string(::getpid()) + ")"),
            std::string::npos)
      << second.output;
  EXPECT_FALSE(std::filesystem::exists(dir_ + "/logs")) << "the second instance started nothing";

  // Once the lock is let go, the same command must succeed, which shows that the lock alone caused
  // the refusal.
  held.lock.reset();
  RunResult alone = Brimvale("--headless --frames 5 --data-dir " + dir_);
  EXPECT_EQ(alone.status, 0) << alone.output;
}

TEST_F(DataFolderLockRun, APaintRunWaitsForTheFolderWithAMessageThenGivesUp) {
  engine::FileLock::Attempt held = DataFolderLock::Take(dir_);
  ASSERT_EQ(held.status, engine::FileLock::Status::Taken) << held.error;
  RunResult paint = Brimvale("paint nobody --data-dir " + dir_ + " --out " + dir_ + "/out --lock-wait 0.2");
  EXPECT_EQ(paint.status, 1) << paint.output;
  EXPECT_NE(paint.output.find("is in use by another brimvale"), std::string::npos) << paint.output;
  EXPECT_NE(paint.output.find("waiting up to"), std::string::npos) << paint.output;
  EXPECT_NE(paint.output.find("gave up"), std::string::npos) << paint.output;
  // A wait that is not a number gives 2, the code for a bad command line, and not the 1 of a
  // folder in use.
  EXPECT_EQ(Brimvale("paint nobody --lock-wait soon").status, 2) << "a bad wait is refused";
}

}  // namespace
