#pragma once

#include <chrono>
#include <functional>
#include <string>

#include "engine/io/file_lock.h"

// One app at a time on a data folder: two instances would each write the player save and the later writer would
// silently drop the other's records. The app holds an exclusive lock on a file in its data folder for its whole run.
struct DataFolderLock {
  static constexpr const char* kFileName = "brimvale.lock";

  static std::string PathIn(const std::string& dataDir);

  // Takes the folder's lock now; Busy when another instance holds it.
  [[nodiscard]] static engine::FileLock::Attempt Take(const std::string& dataDir);
  // Waits up to `bound` for the lock; `say` gets one line for the user when it has to wait.
  [[nodiscard]] static engine::FileLock::Attempt TakeWaiting(const std::string& dataDir,
                                                             std::chrono::milliseconds bound,
                                                             const std::function<void(const std::string&)>& say);

  // What to tell the user about an attempt that did not take the lock.
  static std::string Explain(const std::string& dataDir, const engine::FileLock::Attempt& attempt);
};
