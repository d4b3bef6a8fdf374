/*
 * Implements a re-entrant lock with timed waits. The mutex m_ guards only the bookkeeping; the
 * lock itself is owner_ and depth_, where depth_ 0 means free. Enter sleeps on free_cv_, while
 * WaitFor sleeps first on pulse_cv_ and then on free_cv_.
 */
#include "engine/core/monitor.h"

#include <chrono>

namespace engine {

void Monitor::Enter() {
  std::unique_lock lock(m_);
  auto self = std::this_thread::get_id();
  if (owner_ == self) {
    ++depth_;
    return;
  }
  free_cv_.wait(lock, [&] { return depth_ == 0; });
  owner_ = self;
  depth_ = 1;
}

bool Monitor::TryEnter() {
  std::lock_guard lock(m_);
  auto self = std::this_thread::get_id();
  if (owner_ == self) {
    ++depth_;
    return true;
  }
  if (depth_ != 0) return false;
  owner_ = self;
  depth_ = 1;
  return true;
}

void Monitor::Exit() {
  std::lock_guard lock(m_);
  if (owner_ != std::this_thread::get_id() || depth_ == 0) return;  // not ours: ignore rather than corrupt
  if (--depth_ == 0) {
    owner_ = {};
    free_cv_.notify_one();
  }
}

bool Monitor::WaitFor(int ms) {
  std::unique_lock lock(m_);
  auto self = std::this_thread::get_id();
  if (owner_ != self) return false;  // must hold the lock
  int depth = depth_;
  depth_ = 0;
  owner_ = {};
  free_cv_.notify_one();
  ++waiters_;
  // Read before sleeping, so only a PulseAll that comes later changes the number and ends this
  // wait.
  unsigned long seen_broadcast = broadcast_;
  bool pulsed = pulse_cv_.wait_for(lock, std::chrono::milliseconds(ms < 0 ? 0 : ms), [&] {
    if (broadcast_ != seen_broadcast) return true;
    if (pending_single_ > 0) {
      --pending_single_;
      return true;
    }
    return false;
  });
  --waiters_;
  // Needed after a time-out too, so the call can last longer than ms when another thread holds the
  // lock.
  free_cv_.wait(lock, [&] { return depth_ == 0; });
  owner_ = self;
  depth_ = depth;
  return pulsed;
}

void Monitor::Pulse() {
  std::lock_guard lock(m_);
  // A pulse beyond the number of waiters is dropped, not saved for a later WaitFor.
  if (waiters_ > pending_single_) {
    ++pending_single_;
    pulse_cv_.notify_all();  // the waiters decide among themselves who takes it
  }
}

void Monitor::PulseAll() {
  std::lock_guard lock(m_);
  if (waiters_ == 0) return;
  ++broadcast_;
  pending_single_ = 0;
  pulse_cv_.notify_all();
}

bool Monitor::HeldByCurrentThread() const {
  std::lock_guard lock(m_);
  return owner_ == std::this_thread::get_id() && depth_ > 0;
}

}  // namespace engine
