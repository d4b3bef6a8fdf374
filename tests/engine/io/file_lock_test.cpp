/*
 * Tests an exclusive file lock from three sides: a second take inside one process, a take while a
 * forked child holds it, and a take after the holder has started another program. A take yields a
 * status, a lock object whose reset releases the lock, and the holder's process id when busy. The
 * fork test uses two pipes to put parent and child in a fixed order, so it doesn't rely on sleeps.
 */
#include "engine/io/file_lock.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

using engine::FileLock;
using Status = FileLock::Status;

class FileLockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/brimvale-lock-XXXXXX";
    // mkdtemp overwrites the six X characters in place, so the template has to be a writable
    // array.
    root_ = mkdtemp(tmpl);
    path_ = root_ + "/app.lock";
  }
  void TearDown() override { std::filesystem::remove_all(root_); }
  std::string root_, path_;
};

TEST_F(FileLockTest, ASecondTakeIsTurnedAwayUntilTheFirstIsReleased) {
  FileLock::Attempt first = FileLock::TryTake(path_);
  ASSERT_EQ(first.status, Status::Taken) << first.error;
  ASSERT_TRUE(first.lock);

  FileLock::Attempt second = FileLock::TryTake(path_);
  EXPECT_EQ(second.status, Status::Busy);
  EXPECT_FALSE(second.lock);
  EXPECT_EQ(second.holderPid, static_cast<long>(::getpid())) << "the holder wrote its process id";

  first.lock.reset();
  FileLock::Attempt third = FileLock::TryTake(path_);
  EXPECT_EQ(third.status, Status::Taken);
  EXPECT_TRUE(std::filesystem::exists(path_)) << "the file stays for the next taker";
}

TEST_F(FileLockTest, AFolderThatCannotHoldTheFileFailsWithTheReason) {
  FileLock::Attempt attempt = FileLock::TryTake(root_ + "/missing/app.lock");
  EXPECT_EQ(attempt.status, Status::Failed);
  EXPECT_NE(attempt.error.find("No such file or directory"), std::string::npos) << attempt.error;
}

TEST_F(FileLockTest, AnotherProcessHoldingTheLockIsNamedAndWaitedFor) {
  // The child reports over ready and waits on release; each process uses one end of each pipe.
  int ready[2], release[2];
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(release), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The child takes the lock, says so, and holds it until the parent writes a byte (or closes the pipe).
    FileLock::Attempt held = FileLock::TryTake(path_);
    const char state = held.status == Status::Taken ? 'T' : 'F';
    (void)!::write(ready[1], &state, 1);
    char byte;
    (void)!::read(release[0], &byte, 1);
    ::_exit(0);
  }
  ::close(ready[1]);
  ::close(release[0]);
  char state = 0;
  // Blocks until the child has reported, so the parent's own attempt can't run before the lock is
  // held.
  ASSERT_EQ(::read(ready[0], &state, 1), 1);
  ASSERT_EQ(state, 'T');

  FileLock::Attempt busy = FileLock::TryTake(path_);
  EXPECT_EQ(busy.status, Status::Busy);
  EXPECT_EQ(busy.holderPid, static_cast<long>(child));

  // A bounded wait that nobody ends comes back Busy.
  int told = 0;
  FileLock::Attempt timedOut = FileLock::TakeWaiting(
      path_, std::chrono::milliseconds(30), [&](const FileLock::Attempt&) { ++told; }, 5);
  EXPECT_EQ(timedOut.status, Status::Busy);
  EXPECT_EQ(told, 1) << "told once, not at every poll";

  // The wait is told it has to wait, the holder then exits, and the lock is taken.
  FileLock::Attempt waited = FileLock::TakeWaiting(
      path_, std::chrono::seconds(20),
      [&](const FileLock::Attempt& first) {
        EXPECT_EQ(first.holderPid, static_cast<long>(child));
        const char go = 'x';
        (void)!::write(release[1], &go, 1);
        // Reaping the child inside the callback means the lock went with its process before
        // polling resumes. The child leaves through _exit, which runs no destructors.
        int status = 0;
        ::waitpid(child, &status, 0);
      },
      5);
  EXPECT_EQ(waited.status, Status::Taken);
  ::close(ready[0]);
  ::close(release[1]);
}

TEST_F(FileLockTest, AProgramStartedByTheHolderDoesNotKeepTheLock) {
  FileLock::Attempt held = FileLock::TryTake(path_);
  ASSERT_EQ(held.status, Status::Taken);
  // Started while the lock is held, and still running at the retake below because pclose comes
  // afterwards. An inherited descriptor would show up there as Busy.
  FILE* program = ::popen("cat > /dev/null", "w");  // runs until its input is closed
  ASSERT_NE(program, nullptr);
  held.lock.reset();
  EXPECT_EQ(FileLock::TryTake(path_).status, Status::Taken) << "the running program inherited the lock";
  ::pclose(program);
}

}  // namespace
