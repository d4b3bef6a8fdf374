#pragma once

#include <chrono>
#include <functional>

namespace engine {

// How a driver outside the window host waits on the frame loop: frames are stepped until the condition holds, with
// a pause of real time after each so that workers and the network (which run on the wall clock) can answer while
// the main thread's frames take microseconds.
struct FramePumpOptions {
  int max_frames = 0;                       // the bound: never more frames than this
  std::chrono::microseconds real_pause{0};  // slept after each frame
  // Steps one frame; the engine's StepFrame when empty (the test world steps its manual clocks too).
  std::function<void()> step;
};

// Steps frames until done() holds, checking before each frame and once after the last. Returns whether it held.
// Main thread.
[[nodiscard]] bool PumpFramesUntil(const std::function<bool()>& done, const FramePumpOptions& options);

// The common form: the engine's own frames, with `pause` of real time after each.
[[nodiscard]] bool PumpFramesUntil(const std::function<bool()>& done, int max_frames,
                                   std::chrono::microseconds pause = std::chrono::microseconds{0});

}  // namespace engine
