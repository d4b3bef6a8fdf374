/*
 * Holds a mutex-guarded FIFO of callables that any thread may fill and that Drain empties on the
 * thread calling it.
 */
#include "engine/core/main_thread_queue.h"

#include <deque>
#include <exception>
#include <mutex>
#include <string>

#include "engine/core/log.h"

namespace engine {
namespace {

struct Queue {
  std::mutex mutex;
  std::deque<std::function<void()>> actions;
};

Queue& Q() {
  static Queue* q = new Queue;  // worker threads may post during static destruction
  return *q;
}

}  // namespace

void MainThreadQueue::Post(std::function<void()> action) {
  // Calling an empty std::function would throw in Drain, so it is never queued.
  if (!action) return;
  Queue& q = Q();
  std::lock_guard lock(q.mutex);
  q.actions.push_back(std::move(action));
}

int MainThreadQueue::Drain() {
  Queue& q = Q();
  int ran = 0;
  for (;;) {
    std::function<void()> action;
    {
      std::lock_guard lock(q.mutex);
      if (q.actions.empty()) break;
      action = std::move(q.actions.front());
      q.actions.pop_front();
    }
    // Counted before the call, so an action that throws is included.
    ++ran;
    try {
      action();
    } catch (const std::exception& e) {
      LOG_EXCEPTION(std::string("Exception in a main-thread action: ") + e.what());
    } catch (...) {
      LOG_EXCEPTION("Exception in a main-thread action: unknown exception");
    }
  }
  return ran;
}

size_t MainThreadQueue::Pending() {
  std::lock_guard lock(Q().mutex);
  return Q().actions.size();
}

void MainThreadQueue::Clear() {
  // Swapped out and destroyed after the lock is released: a captured object's destructor may then
  // call Post without deadlocking on the mutex.
  std::deque<std::function<void()>> dropped;
  {
    std::lock_guard lock(Q().mutex);
    dropped.swap(Q().actions);
  }
}

}  // namespace engine
