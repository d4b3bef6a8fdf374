/*
 * Adds up real time over one or more runs: Stop banks the current run in elapsed_, and the readers
 * add the live run on top, so reading does not need a stop.
 */
#pragma once

#include <chrono>
#include <cstdint>

namespace engine {

// Measures elapsed real time (steady clock). Any thread; one owner.
class Stopwatch {
 public:
  static Stopwatch StartNew() {
    Stopwatch s;
    s.Start();
    return s;
  }
  void Start() {
    // A second Start while running keeps the first start time.
    if (!running_) {
      started_ = Clock::now();
      running_ = true;
    }
  }
  void Stop() {
    if (running_) {
      elapsed_ += Clock::now() - started_;
      running_ = false;
    }
  }
  void Reset() {
    elapsed_ = {};
    running_ = false;
  }
  void Restart() {
    Reset();
    Start();
  }
  bool IsRunning() const { return running_; }
  // Cuts off the fraction: 1.9 ms reads as 1.
  int64_t ElapsedMilliseconds() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Elapsed()).count();
  }
  double ElapsedSeconds() const { return std::chrono::duration<double>(Elapsed()).count(); }

 private:
  using Clock = std::chrono::steady_clock;
  Clock::duration Elapsed() const { return running_ ? elapsed_ + (Clock::now() - started_) : elapsed_; }
  Clock::time_point started_{};
  Clock::duration elapsed_{};
  bool running_ = false;
};

}  // namespace engine
