/*
 * Builds a looping tween sequence from a table of start times, target angles and durations.
 */
#include "ui/shared/MarkWiggle.h"

#include "engine/core/transform.h"
#include "engine/tween/tween_shortcuts.h"

engine::Tween PlayMarkWiggle(engine::Transform* mark) {
  using engine::Ease;
  struct Step {
    float at, angle, duration;
    Ease ease;
  };
  static constexpr Step kSteps[] = {{0.f, 0.f, 0.5f, Ease::OutQuad},   {0.5f, -9.f, 0.3f, Ease::OutQuad},
                                    {0.8f, 4.f, 0.3f, Ease::InQuart},  {1.25f, -3.f, 0.15f, Ease::OutQuad},
                                    {1.4f, 2.f, 0.15f, Ease::OutQuad}, {1.55f, 0.f, 0.15f, Ease::OutSine}};
  engine::Tween loop = engine::TweenManager::sequence();
  if (!mark) return loop;
  // Start times are absolute, so steps may leave gaps: the swing to 4 degrees ends at 1.1 s and
  // the next starts at 1.25 s.
  for (const Step& s : kSteps)
    loop.insert(s.at, engine::tweens::local_rotate(mark, {0, 0, s.angle}, s.duration).set_ease(s.ease));
  // The last step ends at 1.7 s; this zero-length tween stretches the loop to 4 s, a rest of 2.3
  // s.
  loop.insert(4.f, engine::tweens::local_rotate(mark, {0, 0, 0}, 0.f));
  loop.set_loops(-1);
  return loop;
}
