#pragma once

#include <cstdint>
#include <functional>

namespace engine {

// The frame clocks. Values are fixed at the start of each frame (int64 ns inside; seconds as double here).
//   UnscaledDelta  real time since the last frame, capped at 1/3 s (tests use a fixed delta)
//   Delta          UnscaledDelta x Scale
//   Game           sum of Delta (stops at time scale 0)
//   Unscaled       sum of UnscaledDelta
//   Real           time since start on the real clock: monotonic, ignores the scale, runs while the app is in the
//                  background; read live (FrameReal is the value at frame start)
//   Frame          frame count; the first frame is 1 (0 before any frame)
//   Scale          >= 0, default 1; a negative value becomes 0 with an error; a change applies next frame
// Main thread, except Real(), which any thread may read.
class Time {
 public:
  static constexpr double kFixedStep = 0.02;  // scaled seconds per physics step
  static constexpr int kMaxFixedStepsPerFrame = 8;
  static constexpr double kMaxDelta = 1.0 / 3.0;

  static double Delta() { return DeltaNs() * 1e-9; }
  static double UnscaledDelta() { return UnscaledDeltaNs() * 1e-9; }
  static double Game() { return GameNs() * 1e-9; }
  static double Unscaled() { return UnscaledNs() * 1e-9; }
  static double Real() { return RealNs() * 1e-9; }
  static double FrameReal() { return FrameRealNs() * 1e-9; }
  static double FixedDelta() { return kFixedStep; }
  static int64_t Frame();
  static double Scale();
  static void SetScale(double scale);

  static int64_t DeltaNs();
  static int64_t UnscaledDeltaNs();
  static int64_t GameNs();
  static int64_t UnscaledNs();
  static int64_t RealNs();
  static int64_t FrameRealNs();

  // --- injection (tests, engine set-up) ---
  // The real clock in ns since any fixed point (monotonic); null restores the steady clock. Real() counts from the
  // clock's value at the last Restart.
  static void SetRealClock(std::function<int64_t()> now_ns);
  // A fixed frame delta in seconds (tests); 0 measures real time between frames.
  static void SetFixedFrameDelta(double seconds);
  static double FixedFrameDelta();

  // --- engine ---
  static void BeginFrame();
  // Frame count, sums, scale and the start of Real() back to zero.
  static void Restart();
};

}  // namespace engine
