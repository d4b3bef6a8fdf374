/*
 * Steps frames on the calling thread, through the given step or Engine::StepFrame, until done()
 * holds or the bound is reached; with max_frames at 0 or less, done() is asked once and no frame
 * runs.
 */
#include "engine/core/frame_pump.h"

#include <thread>

#include "engine/core/engine.h"

namespace engine {

bool PumpFramesUntil(const std::function<bool()>& done, const FramePumpOptions& options) {
  for (int i = 0; i < options.max_frames; ++i) {
    if (done()) return true;
    if (options.step) options.step();
    else Engine::StepFrame();
    if (options.real_pause.count() > 0) std::this_thread::sleep_for(options.real_pause);
  }
  return done();
}

bool PumpFramesUntil(const std::function<bool()>& done, int max_frames, std::chrono::microseconds pause) {
  return PumpFramesUntil(done, FramePumpOptions{max_frames, pause, {}});
}

}  // namespace engine
