#include "platform/deliver.h"

#include <atomic>
#include <deque>
#include <mutex>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace platform {
namespace {

struct Delivery {
  int64_t frame;  // the delivery frame it was posted in; it runs in a later one
  std::function<void()> fn;
};

std::mutex g_mutex;
std::deque<Delivery> g_queue;
std::atomic<int64_t> g_frame{0};

}  // namespace

void DeliverLater(std::function<void()> fn) {
  std::lock_guard lock(g_mutex);
  g_queue.push_back({g_frame.load(), std::move(fn)});
}

void AdvanceDeliveryFrame() { g_frame.fetch_add(1); }

void RunPostedDeliveries() {
  const int64_t now = g_frame.load();
  while (true) {
    std::function<void()> fn;
    {
      std::lock_guard lock(g_mutex);
      if (g_queue.empty() || g_queue.front().frame >= now) return;
      fn = std::move(g_queue.front().fn);
      g_queue.pop_front();
    }
    try {
      fn();
    } catch (const std::exception& e) {
      LOG_EXCEPTION(std::string("Exception in platform delivery: ") + e.what());
    }
  }
}

void RunDueDeliveries() {
  AdvanceDeliveryFrame();
  RunPostedDeliveries();
}

void ResetDeliveries() {
  std::lock_guard lock(g_mutex);
  g_queue.clear();
}

void RegisterDeliveries() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  // A new delivery frame starts with every engine frame; what was posted before it runs at its publish.
  engine::Engine::AddPhaseHandler(engine::FramePhase::PlatformEvents, &AdvanceDeliveryFrame);
  engine::Engine::AddPhaseHandler(engine::FramePhase::Publish, &RunPostedDeliveries);
  engine::World::AddStaticReset(&ResetDeliveries);
}

}  // namespace platform
