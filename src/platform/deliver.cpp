#include "platform/deliver.h"

#include <deque>
#include <mutex>

#include "engine/core/log.h"

namespace platform {
namespace {

std::mutex g_mutex;
std::deque<std::function<void()>> g_queue;

}  // namespace

void DeliverLater(std::function<void()> fn) {
  std::lock_guard lock(g_mutex);
  g_queue.push_back(std::move(fn));
}

void RunDueDeliveries() {
  // Only what was queued before this pass is due; what a delivery posts waits for the next frame.
  std::deque<std::function<void()>> due;
  {
    std::lock_guard lock(g_mutex);
    due.swap(g_queue);
  }
  for (auto& fn : due) {
    try {
      fn();
    } catch (const std::exception& e) {
      LOG_EXCEPTION(std::string("Exception in platform delivery: ") + e.what());
    }
  }
}

void ResetDeliveries() {
  std::lock_guard lock(g_mutex);
  g_queue.clear();
}

}  // namespace platform
