/*
 * Spreads the indices of a job over a kept set of threads plus the caller. Run publishes the job
 * under the mutex, raises the generation to wake the workers, takes indices itself and then waits
 * until each worker has reported back. Threads are started on the first Run that needs them and
 * restarted when the wanted number changes.
 */
#include "engine/render/render_workers.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {
namespace {

constexpr int kMaxDefaultThreads = 8;

class Pool {
 public:
  ~Pool() { Stop(); }

  void SetThreads(int threads) {
    if (threads == wanted_) return;
    Stop();
    wanted_ = threads;
  }
  int Threads() const {
    if (wanted_ > 0) return wanted_;
    // hardware_concurrency() may return 0 when the count is unknown; the clamp makes that one
    // thread.
    const int hw = static_cast<int>(std::thread::hardware_concurrency());
    return std::clamp(hw, 1, kMaxDefaultThreads);
  }

  void Run(int count, const std::function<void(int)>& job) {
    if (count <= 0) return;
    const int threads = Threads();
    if (threads <= 1 || count == 1) {
      for (int i = 0; i < count; ++i) job(i);
      return;
    }
    // One fewer than the total because the caller works too: 8 threads means 7 workers.
    Start(threads - 1);
    {
      std::lock_guard lock(mutex_);
      job_ = &job;
      count_ = count;
      next_.store(0);
      // Counts workers, not indices. Even a worker that gets no index must report, so none can
      // still be using the caller's job or next_ when Run returns.
      busy_ = static_cast<int>(workers_.size());
      ++generation_;
    }
    wake_.notify_all();
    Work(job, count);
    std::unique_lock lock(mutex_);
    done_.wait(lock, [&] { return busy_ == 0; });
    job_ = nullptr;
  }

  void Stop() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : workers_) t.join();
    workers_.clear();
    // Cleared only after the joins; left set, it would make newly started workers exit at once.
    stopping_ = false;
  }

 private:
  void Start(int helpers) {
    if (static_cast<int>(workers_.size()) == helpers) return;
    Stop();
    // A new worker waits for the next Run, not for one that happened before it existed.
    std::uint64_t current;
    {
      std::lock_guard lock(mutex_);
      current = generation_;
    }
    for (int i = 0; i < helpers; ++i) workers_.emplace_back([this, current] { Loop(current); });
  }

  void Work(const std::function<void(int)>& job, int count) {
    // Each fetch_add hands out an index once. With count 3 and two threads, 0, 1 and 2 are run,
    // then the values 3 and 4 end the two loops.
    for (int i = next_.fetch_add(1); i < count; i = next_.fetch_add(1)) job(i);
  }

  void Loop(std::uint64_t seen) {
    for (;;) {
      const std::function<void(int)>* job;
      int count;
      {
        std::unique_lock lock(mutex_);
        // Comparing generations guards against spurious wakes and lets a worker that was not yet
        // waiting at notify_all still see the job.
        wake_.wait(lock, [&] { return stopping_ || generation_ != seen; });
        if (stopping_) return;
        seen = generation_;
        job = job_;
        count = count_;
      }
      Work(*job, count);
      {
        std::lock_guard lock(mutex_);
        if (--busy_ == 0) done_.notify_one();
      }
    }
  }

  int wanted_ = 0;
  std::vector<std::thread> workers_;
  std::mutex mutex_;
  std::condition_variable wake_, done_;
  const std::function<void(int)>* job_ = nullptr;
  int count_ = 0;
  int busy_ = 0;
  std::uint64_t generation_ = 0;
  bool stopping_ = false;
  std::atomic<int> next_{0};
};

Pool& ThePool() {
  static Pool pool;
  return pool;
}

}  // namespace

void RenderWorkers::SetThreadCount(int threads) { ThePool().SetThreads(std::max(0, threads)); }
int RenderWorkers::ThreadCount() { return ThePool().Threads(); }
void RenderWorkers::Run(int count, const std::function<void(int)>& job) { ThePool().Run(count, job); }
void RenderWorkers::Shutdown() { ThePool().Stop(); }

}  // namespace engine
