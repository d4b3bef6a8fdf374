#pragma once

#include <mutex>

namespace engine {

// A re-entrant lock: the owning thread may lock it again (each lock needs its unlock). Use with std::lock_guard /
// std::unique_lock. Any thread.
class RecursiveMutex {
 public:
  void lock() { m_.lock(); }
  bool try_lock() { return m_.try_lock(); }
  void unlock() { m_.unlock(); }

 private:
  std::recursive_mutex m_;
};

}  // namespace engine
