/*
 * Takes an flock on a file and ties it to an object whose destructor closes the descriptor.
 * TryTake makes one attempt without blocking; TakeWaiting repeats it until the lock is free, a
 * real error occurs or the time is up. The process id in the file only informs: the lock itself
 * decides who holds it.
 */
#include "engine/io/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "engine/core/sleep.h"

namespace engine {

namespace {

// The process id the holder wrote, or 0.
long ReadHolderPid(int fd) {
  // The buffer is zeroed and one byte is held back, so the text is terminated for strtol.
  char text[32] = {};
  const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
  if (n <= 0) return 0;
  char* end = nullptr;
  const long pid = std::strtol(text, &end, 10);
  return end != text && pid > 0 ? pid : 0;
}

void WriteOwnPid(int fd) {
  const std::string text = std::to_string(static_cast<long>(::getpid())) + "\n";
  // The id only serves the message of a process turned away: a failed write leaves it unknown, nothing more.
  if (::ftruncate(fd, 0) == 0) (void)!::pwrite(fd, text.data(), text.size(), 0);
}

}  // namespace

FileLock::Attempt FileLock::TryTake(const std::string& path) {
  Attempt attempt;
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    attempt.error = "cannot open " + path + ": " + std::strerror(errno);
    return attempt;
  }
  int rc;
  do {
    rc = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (rc != 0 && errno == EINTR);
  if (rc != 0) {
    // Saved at once, because the calls that follow may overwrite errno.
    const int err = errno;
    if (err == EWOULDBLOCK) {
      attempt.status = Status::Busy;
      // Gives 0 if the holder has the lock but hasn't written its id yet.
      attempt.holderPid = ReadHolderPid(fd);
    } else {
      attempt.error = "cannot lock " + path + ": " + std::strerror(err);
    }
    ::close(fd);
    return attempt;
  }
  WriteOwnPid(fd);
  attempt.status = Status::Taken;
  // The constructor is private, so std::make_unique cannot be used here.
  attempt.lock.reset(new FileLock(path, fd));
  return attempt;
}

FileLock::Attempt FileLock::TakeWaiting(const std::string& path, std::chrono::milliseconds bound,
                                        const std::function<void(const Attempt&)>& onBusy, int pollMs) {
  const auto deadline = std::chrono::steady_clock::now() + bound;
  Attempt attempt = TryTake(path);
  if (attempt.status != Status::Busy) return attempt;
  if (onBusy) onBusy(attempt);
  for (;;) {
    attempt = TryTake(path);
    // The deadline is tested after an attempt, so a lock freed during the last sleep is still
    // taken. With a bound of 250 ms and a poll of 100, the last try comes at about 300 ms.
    if (attempt.status != Status::Busy || std::chrono::steady_clock::now() >= deadline) return attempt;
    SleepMs(pollMs);
  }
}

FileLock::~FileLock() {
  if (fd_ >= 0) ::close(fd_);  // closing the only descriptor releases the lock
}

}  // namespace engine
