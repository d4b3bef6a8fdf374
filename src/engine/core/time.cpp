/*
 * Keeps the frame clocks in one FrameState, which BeginFrame advances from the real clock or a
 * fixed delta and the time getters only read. The real clock has its own state and mutex, so
 * RealNs can be called off the main thread.
 */
#include "engine/core/time.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <mutex>

#include "engine/core/log.h"

namespace engine {
namespace {

struct Clock {
  std::mutex mutex;  // guards `source` and `start` (Real() is any thread)
  std::function<int64_t()> source;
  int64_t start = 0;

  // The caller must hold the mutex.
  int64_t Now() {
    if (source) return source();
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
  }
};

Clock& RealClock() {
  // Not deleted, so a thread still running at exit can read the clock.
  static Clock* clock = new Clock;
  return *clock;
}

struct FrameState {
  int64_t frame = 0;
  int64_t delta = 0, unscaled_delta = 0, game = 0, unscaled = 0, frame_real = 0, last_real = 0;
  double scale = 1, pending_scale = 1;
  int64_t fixed_delta_ns = 0;
  bool started = false;
};

FrameState& State() {
  static FrameState state;
  return state;
}

int64_t SecondsToNs(double s) { return static_cast<int64_t>(std::llround(s * 1e9)); }

}  // namespace

int64_t Time::Frame() { return State().frame; }
double Time::Scale() { return State().pending_scale; }
int64_t Time::DeltaNs() { return State().delta; }
int64_t Time::UnscaledDeltaNs() { return State().unscaled_delta; }
int64_t Time::GameNs() { return State().game; }
int64_t Time::UnscaledNs() { return State().unscaled; }
int64_t Time::FrameRealNs() { return State().frame_real; }

int64_t Time::RealNs() {
  Clock& c = RealClock();
  std::lock_guard lock(c.mutex);
  return c.Now() - c.start;
}

void Time::SetScale(double scale) {
  // The negated test also catches NaN, for which every comparison is false.
  if (!(scale >= 0)) {
    LOG_ERROR("time scale must be >= 0, got " + std::to_string(scale) + "; using 0");
    scale = 0;
  }
  State().pending_scale = scale;
}

void Time::SetRealClock(std::function<int64_t()> now_ns) {
  Clock& c = RealClock();
  std::lock_guard lock(c.mutex);
  c.source = std::move(now_ns);
  // The new source's present value becomes zero. last_real is cleared with it, so the next frame
  // does not subtract readings of two different clocks.
  c.start = c.Now();
  State().last_real = 0;
}

void Time::SetFixedFrameDelta(double seconds) { State().fixed_delta_ns = seconds > 0 ? SecondsToNs(seconds) : 0; }
double Time::FixedFrameDelta() { return State().fixed_delta_ns * 1e-9; }

void Time::BeginFrame() {
  FrameState& s = State();
  int64_t real = RealNs();
  // After a 2 s stall the frame counts as 333,333,333 ns; last_real still moves to the present, so
  // the rest is dropped, not caught up later.
  int64_t unscaled = s.fixed_delta_ns > 0 ? s.fixed_delta_ns : std::min(real - s.last_real, SecondsToNs(kMaxDelta));
  // A clock that steps back gives a delta of 0, so the sums do not shrink.
  if (unscaled < 0) unscaled = 0;
  s.last_real = real;
  s.frame_real = real;
  s.scale = s.pending_scale;
  s.unscaled_delta = unscaled;
  s.delta = static_cast<int64_t>(std::llround(static_cast<double>(unscaled) * s.scale));
  s.unscaled += unscaled;
  s.game += s.delta;
  ++s.frame;
}

void Time::Restart() {
  FrameState& s = State();
  // The fixed delta outlives the reset; a pending scale does not.
  int64_t fixed = s.fixed_delta_ns;
  s = FrameState{};
  s.fixed_delta_ns = fixed;
  Clock& c = RealClock();
  std::lock_guard lock(c.mutex);
  c.start = c.Now();
}

}  // namespace engine
