/*
 * Maps a data folder to one lock file inside it and passes the locking itself to engine::FileLock.
 * Both ways of taking the lock use PathIn, so instances given the same folder compete for the same
 * file. Explain turns the resulting attempt into text, also for the waiting message.
 */
#include "storage/DataFolderLock.h"

#include <cstdio>

#include "engine/io/files.h"

std::string DataFolderLock::PathIn(const std::string& dataDir) { return engine::files::Join(dataDir, kFileName); }

engine::FileLock::Attempt DataFolderLock::Take(const std::string& dataDir) {
  return engine::FileLock::TryTake(PathIn(dataDir));
}

engine::FileLock::Attempt DataFolderLock::TakeWaiting(const std::string& dataDir, std::chrono::milliseconds bound,
                                                      const std::function<void(const std::string&)>& say) {
  char seconds[32];
  // %g drops trailing zeros: 1500 ms reads "1.5" and 2000 ms reads "2".
  std::snprintf(seconds, sizeof seconds, "%g", std::chrono::duration<double>(bound).count());
  // The callback holds seconds, dataDir and say by reference, so it must not be kept beyond this
  // call.
  return engine::FileLock::TakeWaiting(PathIn(dataDir), bound, [&](const engine::FileLock::Attempt& busy) {
    if (say) say(Explain(dataDir, busy) + "; waiting up to " + std::string(seconds) + " s for it to close");
  });
}

std::string DataFolderLock::Explain(const std::string& dataDir, const engine::FileLock::Attempt& attempt) {
  switch (attempt.status) {
    case engine::FileLock::Status::Taken: return {};
    case engine::FileLock::Status::Busy:
      return "the data folder " + dataDir + " is in use by another brimvale" +
             (attempt.holderPid > 0 ? " (process " + std::to_string(attempt.holderPid) + ")" : std::string());
    case engine::FileLock::Status::Failed: return "the data folder " + dataDir + " cannot be locked: " + attempt.error;
  }
  return {};
}
