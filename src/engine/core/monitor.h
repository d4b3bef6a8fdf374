#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>

namespace engine {

// A re-entrant lock with a wait queue, for worker loops that would otherwise poll with sleeps: the worker waits
// with WaitFor(ms) (the same maximum as the old sleep) and a producer Pulses it awake. Any thread.
//   Enter / Exit / TryEnter   re-entrant lock (also lock()/unlock() for std::lock_guard)
//   WaitFor(ms)               releases the lock completely (whatever the depth), waits for a pulse or the time-out,
//                             takes it back at the same depth; true when pulsed. The caller must hold the lock.
//   Pulse / PulseAll          wake one / every waiter (the caller should hold the lock)
class Monitor {
 public:
  void Enter();
  bool TryEnter();
  void Exit();
  void lock() { Enter(); }
  void unlock() { Exit(); }
  bool try_lock() { return TryEnter(); }

  bool WaitFor(int ms);
  void Pulse();
  void PulseAll();

  bool HeldByCurrentThread() const;

 private:
  mutable std::mutex m_;
  std::condition_variable free_cv_;   // the lock became free
  std::condition_variable pulse_cv_;  // a pulse came
  std::thread::id owner_{};
  int depth_ = 0;
  int pending_single_ = 0;       // Pulse() wake-ups not yet taken
  unsigned long broadcast_ = 0;  // PulseAll generation
  int waiters_ = 0;
};

}  // namespace engine
