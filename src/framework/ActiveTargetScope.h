#pragma once

#include "engine/render/render_target.h"

// Restores the render target that was active when it was made, so a draw into an off-screen target leaves the
// caller's target as it found it on every return path.
class ActiveTargetScope {
 public:
  ActiveTargetScope() : previous_(engine::RenderTarget::active()) {}
  ~ActiveTargetScope() { engine::RenderTarget::setActive(previous_); }
  ActiveTargetScope(const ActiveTargetScope&) = delete;
  ActiveTargetScope& operator=(const ActiveTargetScope&) = delete;

 private:
  engine::RenderTargetPtr previous_;
};
