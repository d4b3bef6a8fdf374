/*
 * Runs a two-state switch: a click flips _status, and ChangeStatus brings the knob and background
 * to that state's position and colour, by tween or at once. SetStatus takes the immediate path and
 * does not call clickHandler. On the animated path clicks stay blocked until the knob arrives.
 */
#include "ui/widgets/RadioButton.h"

#include "engine/tween/tween_shortcuts.h"

namespace {
// Maps 0..255 channels to 0..1, so 51 becomes 0.2.
engine::Color ToColor(engine::Color32 c) { return {c.r / 255.f, c.g / 255.f, c.b / 255.f, c.a / 255.f}; }
}  // namespace

void RadioButton::Start() {
  if (engine::Button* b = btn.Get()) b->on_click.Add(this, &RadioButton::__OnBtnClick);
  _isCanClick = true;
}

void RadioButton::__OnBtnClick() {
  if (!_isCanClick) return;
  ChangeStatus(!_status, isMoveEffect, true);
}

void RadioButton::SetStatus(bool status) { ChangeStatus(status, false, false); }

void RadioButton::ChangeStatus(bool status, bool effect, bool fromClick) {
  _status = status;
  const engine::Vector2 pos = status ? pos_open : pos_close;
  const engine::Color colour = ToColor(status ? color_open : color_close);
  if (effect) {
    _isCanClick = false;
    engine::Handle<RadioButton> self(this);
    auto done = [self, status] {
      RadioButton* r = self.Get();
      if (!r) return;
      // Receives the status captured when the change began, and runs before clicks are let through
      // again.
      if (r->clickHandler) r->clickHandler(status);
      r->_isCanClick = true;
    };
    // Completion hangs on the knob's tween alone; this one has the same duration and reports
    // nothing.
    if (engine::Image* bg = img_bg.Get()) engine::tweens::color(bg, colour, _effectTime);
    if (engine::RectTransform* knob = radio.Get()) engine::tweens::anchor_pos(knob, pos, _effectTime).on_complete(done);
    else done();  // nothing to slide: finish at once so clicks are not blocked for good
    return;
  }
  if (engine::RectTransform* knob = radio.Get()) knob->set_anchored_position(pos);
  if (engine::Image* bg = img_bg.Get()) bg->set_color(colour);
  if (fromClick) {
    if (clickHandler) clickHandler(status);
    _isCanClick = true;
  }
}
