/*
 * Keeps the id of one thread as the main thread in an atomic, which the queries and the guard
 * compare with the calling thread.
 */
#include "engine/core/main_thread.h"

#include <atomic>
#include <string>
#include <thread>

#include "engine/core/log.h"

namespace engine {
namespace {
std::atomic<std::thread::id> g_main{};
}  // namespace

bool IsMainThread() {
  std::thread::id main = g_main.load(std::memory_order_acquire);
  // A default id stands for no recorded thread, so until one is recorded RequireMainThread refuses
  // every caller.
  return main != std::thread::id{} && main == std::this_thread::get_id();
}

bool HasMainThread() { return g_main.load(std::memory_order_acquire) != std::thread::id{}; }

void SetMainThreadToCurrent() { g_main.store(std::this_thread::get_id(), std::memory_order_release); }
void ForgetMainThread() { g_main.store(std::thread::id{}, std::memory_order_release); }

bool RequireMainThread(const char* what) {
  if (IsMainThread()) return true;
  LOG_ERROR(std::string(what) + " refused off the main thread");
  return false;
}

}  // namespace engine
