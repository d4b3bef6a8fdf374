#pragma once

#include <functional>

namespace engine {

// The rasteriser's thread pool. Run(n, job) calls job(i) for every i in [0, n) across the workers and the calling
// thread, and returns when all are done. Which thread runs which index never changes a result: jobs write disjoint
// pixels. Main thread only (one Run at a time).
class RenderWorkers {
 public:
  // Threads in use, the caller included; 0 = the machine's cores, at most 8.
  static void SetThreadCount(int threads);
  static int ThreadCount();
  static void Run(int count, const std::function<void(int)>& job);
  // Joins the workers (world reset and exit); the next Run starts them again.
  static void Shutdown();
};

}  // namespace engine
