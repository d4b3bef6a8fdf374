#pragma once

#include <functional>

namespace engine {

// The engine's road from any thread to the main thread. Post from any thread; the queue drains at publish (the
// start of every frame): each action is popped under the lock and run unlocked, until the queue is empty, so an
// action posted by a running action runs in the same pass (FIFO) and a posting thread never waits for a pass. An
// action that throws is logged (Exception) and the drain goes on.
class MainThreadQueue {
 public:
  static void Post(std::function<void()> action);
  // Main thread: runs everything queued, including what the actions post meanwhile. Returns how many ran.
  static int Drain();
  static size_t Pending();
  // Drops what is queued without running it (world reset).
  static void Clear();
};

}  // namespace engine
