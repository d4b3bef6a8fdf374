/*
 * Adds labels and a looping-or-not pulse clip to the timed offer button, whose base runs the
 * countdown and the slide. The play and stop methods call EnsureInit themselves, so they can be
 * used before the object has woken.
 */
#include "paint_ui/tools/PopVideoController.h"

#include "engine/core/scene_object.h"

void PopVideoController::EnsureInit() {
  // Sits outside the base's run-once guard, so the lookup is repeated as long as no component has
  // been found.
  if (!_animation) _animation = sceneObject()->GetComponent<engine::Animation>();
  TimedOfferButton::EnsureInit();
}

engine::Button* PopVideoController::ClickButton() { return sceneObject()->GetComponent<engine::Button>(); }

void PopVideoController::SetCountLabel(int count) { SetCountLabel("+" + std::to_string(count)); }

void PopVideoController::SetCountLabel(const std::string& text) {
  if (engine::Text* label = lb_count.Get()) label->set_text(text);
}

void PopVideoController::SetAdLabel(const std::string& text) {
  if (engine::Text* label = lb_ad.Get()) label->set_text(text);
}

void PopVideoController::PlayAnimation() {
  EnsureInit();
  engine::Animation* animation = _animation.Get();
  // A clip already playing is left alone, so repeated calls do not restart it.
  if (animation && !animation->isPlaying()) static_cast<void>(animation->Play());
}

void PopVideoController::StopAnimation() {
  EnsureInit();
  if (engine::Animation* animation = _animation.Get()) animation->Stop();
}

bool PopVideoController::isAnimationPlaying() const {
  const engine::Animation* animation = _animation.Get();
  return animation && animation->isPlaying();
}
