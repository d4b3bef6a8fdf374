#pragma once

#include <chrono>
#include <thread>

namespace engine {

// Blocks the calling thread for `ms` milliseconds (never the main thread in a frame). Any thread.
inline void SleepMs(int ms) {
  if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

}  // namespace engine
