#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/time_zone.h"

class AppRoot;

namespace testing_support {

// The deterministic test mode: a fresh engine world per test, headless, with
// - a fixed frame delta (1/60 s, settable) and a manual real clock that advances by the delta each frame
//   (AdvanceReal adds more);
// - its own data folder (removed afterwards): the private data root, the temporary root (DataDir()/tmp) and the
//   log file;
// - the screen 1080x1920, platform Android, system language "English", engine::Random seeded 1;
// - the engine modules registered (web requests, tweens, audio, texture destroys, preferences);
// - the services connected to the layers below them (analytics reports, the painting's ad gate, the extra
//   configuration, the host services), as the ad start-up connects them;
// - the log captured as (type, text, thread); an Error, Assert or Exception that the test did not declare with
//   ExpectLog fails the test.
// The world is started through the app's root (AppRoot) with the app's parts left out; the destructor stops it,
// which resets the world (scenes torn down with their hooks, routines stopped, workers joined, queues
// emptied, clocks and ids restarted, static resets run).
class TestWorld {
 public:
  struct LogLine {
    engine::LogType type;
    std::string text;
    std::thread::id thread;
  };

  TestWorld();
  ~TestWorld();
  TestWorld(const TestWorld&) = delete;
  TestWorld& operator=(const TestWorld&) = delete;

  void StepFrame();
  void StepFrames(int n);
  // Steps frames until pred() holds; fails the test (naming `what`) when it still does not after max_frames frames
  // or max_real_ms of wall time. Returns whether it held.
  bool PumpUntil(const std::function<bool()>& pred, int max_frames, int max_real_ms = 5000,
                 std::string_view what = "condition");
  // Steps frames until pred() holds, letting 1 ms of real time pass after each frame: another thread or the loopback
  // server answers in real time while this world's clocks run much faster. Fails the test (naming `what`) when it
  // still does not hold after max_frames frames. Returns whether it held.
  bool PumpRealtime(const std::function<bool()>& pred, int max_frames, std::string_view what = "condition");

  void SetFrameDelta(double seconds);
  double FrameDelta() const { return frame_delta_; }
  // Moves the manual real clock on (Time::Real(), real-time waits); the device clock moves with it.
  void AdvanceReal(double seconds);
  // The device clock: 2025-06-15 12:00 UTC at the start, zone "UTC"; it advances with the real clock.
  static constexpr int64_t kDeviceStartUtcMs = 1749988800000;
  void SetDeviceUtcMs(int64_t utc_ms);
  void SetZone(std::shared_ptr<const engine::TimeZone> zone);

  const std::string& DataDir() const { return data_dir_; }

  // Declares that a line of this type containing `substring` is expected (so it does not fail the test).
  void ExpectLog(engine::LogType type, std::string substring);
  std::vector<LogLine> Logs() const;
  int CountLogs(engine::LogType type, std::string_view substring) const;
  bool HasLog(engine::LogType type, std::string_view substring) const { return CountLogs(type, substring) > 0; }
  void ClearLogs();

 private:
  std::string data_dir_;
  std::unique_ptr<AppRoot> root_;  // started with the engine and the framework only
  double frame_delta_ = 1.0 / 60.0;
  std::atomic<int64_t> real_ns_{0};
  std::atomic<int64_t> device_base_ms_{kDeviceStartUtcMs};  // device time at real_ns_ == 0
  mutable std::mutex log_mutex_;
  std::vector<LogLine> logs_;
  std::vector<std::pair<engine::LogType, std::string>> expected_;
};

}  // namespace testing_support

// Pumps until the expression holds, naming it on failure.
#define PUMP_UNTIL(world, expr, max_frames) \
  (world).PumpUntil([&] { return static_cast<bool>(expr); }, (max_frames), 5000, #expr)
