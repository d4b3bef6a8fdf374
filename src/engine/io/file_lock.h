#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace engine {

// An exclusive advisory lock (flock) on one file, held while the object lives, so that two processes never work on
// the same files at once. The holder writes its process id into the file for the message of the one turned away.
// The file is opened close-on-exec: a program the holder starts does not inherit (and so cannot keep) the lock.
// The file is left in place on release: removing it could let a third process lock a new file while a second
// still waits on the old one. Any thread; not for locking between threads of one process.
class FileLock {
 public:
  enum class Status { Taken, Busy, Failed };

  struct Attempt {
    Status status = Status::Failed;
    std::unique_ptr<FileLock> lock;  // set when Taken
    long holderPid = 0;              // when Busy: the holder's process id as it wrote it (0 when unknown)
    std::string error;               // when Failed: what went wrong, with the OS message
  };

  // Takes the lock now, or tells who holds it; the file is made when missing (its folder must exist).
  [[nodiscard]] static Attempt TryTake(const std::string& path);
  // As TryTake, trying again every pollMs until the lock is free or `bound` has passed (then Busy). onBusy runs
  // once, with the first Busy attempt, before waiting.
  [[nodiscard]] static Attempt TakeWaiting(const std::string& path, std::chrono::milliseconds bound,
                                           const std::function<void(const Attempt&)>& onBusy, int pollMs = 100);

  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  ~FileLock();

  const std::string& path() const { return path_; }

 private:
  FileLock(std::string path, int fd) : path_(std::move(path)), fd_(fd) {}

  std::string path_;
  int fd_;
};

}  // namespace engine
