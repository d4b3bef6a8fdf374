/*
 * Builds a running engine for one test, with its own data folder, a captured log and a clock that
 * moves only when the test moves it. The log sink and clocks are installed before the app root
 * starts, so start-up already uses them. Both pump loops advance through StepFrame, which moves
 * the clock and then runs one engine frame. Destruction stops the root, resets the globals and
 * fails the test for severe log lines that were not declared with ExpectLog.
 */
#include "support/test_world.h"

#include "app/AppRoot.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>

#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/device_clock.h"
#include "engine/core/frame_pump.h"
#include "engine/io/roots.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace testing_support {
namespace {

std::string MakeDataDir() {
  namespace fs = std::filesystem;
  // The process id separates test processes running side by side, and the counter separates worlds
  // within one process.
  static std::atomic<int> counter{0};
  fs::path base = fs::temp_directory_path() / "brimvale-tests";
  std::string leaf = std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1));
  if (const auto* info = ::testing::UnitTest::GetInstance()->current_test_info())
    leaf += std::string("-") + info->test_suite_name() + "." + info->name();
  // Parameterised tests have slashes in their names, which would make nested folders:
  // "Sizes/Load.Works/0" becomes "Sizes_Load.Works_0".
  for (char& c : leaf)
    if (c == '/' || c == ' ') c = '_';
  fs::path dir = base / leaf;
  std::error_code ec;
  fs::remove_all(dir, ec);
  fs::create_directories(dir, ec);
  return dir.string();
}

bool Severe(engine::LogType t) {
  return t == engine::LogType::Error || t == engine::LogType::Exception || t == engine::LogType::Assert;
}

}  // namespace

TestWorld::TestWorld() : data_dir_(MakeDataDir()), root_(std::make_unique<AppRoot>()) {
  engine::SetLogSink([this](engine::LogType type, std::string_view text) {
    std::lock_guard lock(log_mutex_);
    logs_.push_back({type, std::string(text), std::this_thread::get_id()});
  });
  // The test clocks and the machine's answers, then the app's start-up with only the engine and the framework.
  engine::Time::SetFixedFrameDelta(frame_delta_);
  engine::Time::SetRealClock([this] { return real_ns_.load(); });
  engine::DeviceClock::SetSource([this] { return device_base_ms_.load() + real_ns_.load() / 1'000'000; });
  engine::DeviceClock::SetZone(engine::TimeZone::Utc());
  engine::Application::Reset();
  engine::Application::SetSystemLanguage("English");
  // A fixed seed gives each world the same random sequence at its start.
  engine::Random::InitState(1);
  AppRootOptions options = AppRootOptions::EngineOnly();
  options.dataDir = data_dir_;
  options.tempDir = data_dir_ + "/tmp";
  options.screenWidth = 1080;
  options.screenHeight = 1920;
  // Nothing a test does leaves the machine: every host but the loopback one fails to connect.
  options.loopbackNetworkOnly = true;
  if (!root_->Start(options)) ADD_FAILURE() << "the test world's app root did not start";
}

TestWorld::~TestWorld() {
  root_->Stop();
  engine::ResetLog();
  engine::SetLogFile("");
  // The clock callbacks capture this object, so they must be replaced before it is gone.
  engine::Time::SetRealClock(nullptr);
  engine::DeviceClock::Restore();
  engine::Application::Reset();
  engine::Roots::Reset();
  engine::SetLogSink(nullptr);
  {
    std::lock_guard lock(log_mutex_);
    for (const LogLine& line : logs_) {
      if (!Severe(line.type)) continue;
      bool declared = false;
      // The type must match exactly and the text by substring. One declaration covers any number
      // of lines, may be made after the line was logged, and causes no failure if nothing matches
      // it.
      for (const auto& [type, sub] : expected_)
        if (type == line.type && line.text.find(sub) != std::string::npos) declared = true;
      if (!declared) ADD_FAILURE() << "unexpected log line: " << engine::LogPrefix(line.type) << line.text;
    }
  }
  std::error_code ec;
  std::filesystem::remove_all(data_dir_, ec);
}

void TestWorld::StepFrame() {
  // The clock moves first, so the frame already sees the new time. A delta of 1/60 s adds
  // 16,666,667 ns.
  real_ns_.fetch_add(static_cast<int64_t>(std::llround(frame_delta_ * 1e9)));
  engine::Engine::StepFrame();
}

void TestWorld::StepFrames(int n) {
  for (int i = 0; i < n; ++i) StepFrame();
}

bool TestWorld::PumpUntil(const std::function<bool()>& pred, int max_frames, int max_real_ms, std::string_view what) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(max_real_ms);
  // The condition is checked once more than frames are run, so the last frame's effect counts. The
  // deadline uses real time, because the test clock says nothing about how long a slow frame
  // takes.
  for (int i = 0; i <= max_frames; ++i) {
    if (pred()) return true;
    if (i == max_frames || std::chrono::steady_clock::now() > deadline) break;
    StepFrame();
  }
  ADD_FAILURE() << "PumpUntil gave up waiting for: " << what << " (" << max_frames << " frames, " << max_real_ms
                << " ms)";
  return false;
}

bool TestWorld::PumpRealtime(const std::function<bool()>& pred, int max_frames, std::string_view what) {
  engine::FramePumpOptions pump;
  pump.max_frames = max_frames;
  // The real pause gives worker threads time to finish, while the test clock still moves by one
  // frame delta per step.
  pump.real_pause = std::chrono::milliseconds(1);
  pump.step = [this] { StepFrame(); };
  if (engine::PumpFramesUntil(pred, pump)) return true;
  ADD_FAILURE() << "PumpRealtime gave up waiting for: " << what << " (" << max_frames << " frames)";
  return false;
}

void TestWorld::SetFrameDelta(double seconds) {
  // Both values must change together, or the test clock and the engine's frame time would drift
  // apart.
  frame_delta_ = seconds;
  engine::Time::SetFixedFrameDelta(seconds);
}

void TestWorld::AdvanceReal(double seconds) { real_ns_.fetch_add(static_cast<int64_t>(std::llround(seconds * 1e9))); }

// Takes off the time already elapsed, so the device clock reads utc_ms now and runs on from there.
// With 5,000 ms elapsed, setting 1,000,000 stores 995,000.
void TestWorld::SetDeviceUtcMs(int64_t utc_ms) { device_base_ms_.store(utc_ms - real_ns_.load() / 1'000'000); }

void TestWorld::SetZone(std::shared_ptr<const engine::TimeZone> zone) { engine::DeviceClock::SetZone(std::move(zone)); }

void TestWorld::ExpectLog(engine::LogType type, std::string substring) {
  std::lock_guard lock(log_mutex_);
  expected_.emplace_back(type, std::move(substring));
}

std::vector<TestWorld::LogLine> TestWorld::Logs() const {
  std::lock_guard lock(log_mutex_);
  return logs_;
}

int TestWorld::CountLogs(engine::LogType type, std::string_view substring) const {
  std::lock_guard lock(log_mutex_);
  int n = 0;
  for (const LogLine& l : logs_)
    if (l.type == type && l.text.find(substring) != std::string::npos) ++n;
  return n;
}

void TestWorld::ClearLogs() {
  std::lock_guard lock(log_mutex_);
  // Lines removed here are also gone from the destructor's check, while declared expectations
  // stay.
  logs_.clear();
}

}  // namespace testing_support
