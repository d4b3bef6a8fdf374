#pragma once

#include "engine/canvas/image.h"
#include "engine/core/behaviour.h"
#include "engine/core/handle.h"

// Two decoration rings of the loading windows that turn clockwise, the small one at 40 and the big one at 30 degrees
// a second (each frame a short tween to the angle its timer has reached).
class PreloadingRoot : public engine::Behaviour {
 public:
  static constexpr float kSmallDegreesPerSecond = 40.f;
  static constexpr float kBigDegreesPerSecond = 30.f;
  static constexpr float kTweenSeconds = 0.3f;

  engine::Handle<engine::Image> image_small;
  engine::Handle<engine::Image> image_big;
  float rotateTime_small = 0.f;
  float rotateTime_big = 0.f;

  void Update() override;
};
