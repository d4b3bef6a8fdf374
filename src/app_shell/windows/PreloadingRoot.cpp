#include "app_shell/windows/PreloadingRoot.h"

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/tween/tween_shortcuts.h"

namespace {

void TurnTo(engine::Image* image, float zDegrees) {
  if (!image) return;
  engine::Transform* ring = image->sceneObject()->transform();
  engine::tweens::kill(ring);  // the last frame's tween gives way to this one
  engine::tweens::local_rotate(ring, {0.f, 0.f, zDegrees}, PreloadingRoot::kTweenSeconds);
}

}  // namespace

void PreloadingRoot::Update() {
  const auto delta = static_cast<float>(engine::Time::Delta());
  rotateTime_small += delta;
  rotateTime_big += delta;
  TurnTo(image_small.Get(), -kSmallDegreesPerSecond * rotateTime_small);
  TurnTo(image_big.Get(), -kBigDegreesPerSecond * rotateTime_big);
  // A full turn starts the timer again, so the angles stay small.
  if (kSmallDegreesPerSecond * rotateTime_small > 360.f) rotateTime_small = 0.f;
  if (kBigDegreesPerSecond * rotateTime_big > 360.f) rotateTime_big = 0.f;
}
