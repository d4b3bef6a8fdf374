/*
 * Pointer, selection and enable events set flags here, one visual state is derived from those
 * flags, and the target graphic fades to that state's tint. The event hooks change a flag and then
 * call refresh_state, while Update repeats that call so that changes from outside also show.
 * Button and Toggle add click behaviour behind the same interactability test. A ToggleGroup lists
 * its active toggles; each joins on enable and leaves on disable, and a toggle that turns on makes
 * the group switch the others off.
 */
#include "engine/canvas/selectable.h"

#include <algorithm>

#include "engine/canvas/canvas_group.h"
#include "engine/canvas/event_system.h"

namespace engine {

Graphic* Selectable::target_graphic() const { return target_.Get(); }

// The flag is stored before the selection is cleared, so a refresh triggered on the way already
// sees the control as disabled.
void Selectable::set_interactable(bool v) {
  if (interactable_ == v) return;
  interactable_ = v;
  if (!v && EventSystem::current().current_selected() == sceneObject()) EventSystem::current().set_selected(nullptr);
  refresh_state(false);
}

bool Selectable::IsInteractable() const {
  return interactable_ && IsActiveAndEnabled() && CanvasGroup::AllowsInteraction(sceneObject());
}

Selectable::SelectionState Selectable::current_state() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  if (pressed_) return SelectionState::Pressed;
  if (selected_) return SelectionState::Selected;
  if (hovered_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

void Selectable::refresh_state(bool instant) {
  const SelectionState s = current_state();
  // Update comes through here on each pass; without this test it would restart the fade every
  // time. An instant refresh is applied even if the state is unchanged.
  if (shown_valid_ && s == shown_ && !instant) return;
  shown_ = s;
  shown_valid_ = true;
  if (transition != Transition::ColorTint) return;
  Graphic* g = target_graphic();
  if (!g) return;
  Color c = colors.normal_color;
  switch (s) {
    case SelectionState::Normal: c = colors.normal_color; break;
    case SelectionState::Highlighted: c = colors.highlighted_color; break;
    case SelectionState::Pressed: c = colors.pressed_color; break;
    case SelectionState::Selected: c = colors.selected_color; break;
    case SelectionState::Disabled: c = colors.disabled_color; break;
  }
  c = c * colors.color_multiplier;
  g->cross_fade_color(c, instant ? 0.f : colors.fade_duration, true, true);
}

void Selectable::on_pointer_down(PointerEventData&) {
  if (!IsInteractable()) return;
  pressed_ = true;
  refresh_state(false);
}
void Selectable::on_pointer_up(PointerEventData&) {
  // Cleared without asking IsInteractable, so a control that was disabled while held does not stay
  // pressed.
  pressed_ = false;
  refresh_state(false);
}
void Selectable::on_pointer_enter(PointerEventData&) {
  // Hover is recorded even while interaction is blocked, so the highlight appears as soon as it is
  // allowed again, without a new enter event.
  hovered_ = true;
  refresh_state(false);
}
void Selectable::on_pointer_exit(PointerEventData&) {
  hovered_ = false;
  refresh_state(false);
}
void Selectable::on_select(BaseEventData&) {
  selected_ = true;
  refresh_state(false);
}
void Selectable::on_deselect(BaseEventData&) {
  selected_ = false;
  refresh_state(false);
}

void Selectable::OnEnable() {
  // A target assigned earlier is kept; otherwise a Graphic found through GetComponent is tinted.
  if (!target_) {
    if (auto* g = GetComponent<Graphic>()) target_ = Handle<Graphic>(g);
  }
  shown_valid_ = false;
  refresh_state(true);
}

void Selectable::OnDisable() {
  // A press, hover or selection from before the disable must not show again on the next enable.
  pressed_ = hovered_ = selected_ = false;
  if (Graphic* g = target_graphic()) g->cross_fade_color(colors.normal_color, 0.f, true, true);
  shown_valid_ = false;
}

void Selectable::Update() { refresh_state(false); }

void Button::press() {
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  on_click.Raise();
}

void Button::on_pointer_click(PointerEventData&) { press(); }

void ToggleGroup::register_toggle(Toggle* t) {
  // Both set_group and OnEnable may register the same toggle, so duplicates are dropped here.
  if (std::find(toggles_.begin(), toggles_.end(), t) == toggles_.end()) toggles_.push_back(t);
}
void ToggleGroup::unregister_toggle(Toggle* t) {
  toggles_.erase(std::remove(toggles_.begin(), toggles_.end(), t), toggles_.end());
}
bool ToggleGroup::any_on() const {
  return std::any_of(toggles_.begin(), toggles_.end(), [](Toggle* t) { return t->is_on(); });
}
void ToggleGroup::notify_on(Toggle* on) {
  for (Toggle* t : toggles_) {
    // Going through set_is_on makes each toggle switched off raise its own event. The caller must
    // already be on, or the last-one-on rule in set would refuse the change.
    if (t != on && t->is_on()) t->set_is_on(false);
  }
}

void Toggle::set_group(ToggleGroup* g) {
  if (ToggleGroup* old = group_.Get()) old->unregister_toggle(this);
  group_ = Handle<ToggleGroup>(g);
  // An inactive toggle is not listed yet; its OnEnable registers it later.
  if (g && IsActiveAndEnabled()) g->register_toggle(this);
  if (g && is_on_) g->notify_on(this);
}

void Toggle::set(bool v, bool notify) {
  if (is_on_ == v) return;
  // In a group that needs one on, the last one on cannot switch off.
  ToggleGroup* group = group_.Get();
  if (!v && group && !group->allow_switch_off && IsActiveAndEnabled()) {
    bool other_on = false;
    for (Toggle* t : group->toggles()) other_on = other_on || (t != this && t->is_on());
    // With A on and B off, switching A off stops here: no state change, no fade, no event.
    if (!other_on) return;
  }
  // Stored before the group is told: when B turns on, A's own check then finds B on and lets A go
  // off. A's event therefore comes before B's.
  is_on_ = v;
  if (group && v && IsActiveAndEnabled()) group->notify_on(this);
  play_effect(false);
  if (notify) on_value_changed.Raise(is_on_);
}

void Toggle::set_is_on(bool v) { set(v, true); }
void Toggle::set_is_on_without_notify(bool v) { set(v, false); }

void Toggle::play_effect(bool instant) {
  if (Graphic* g = graphic.Get()) g->cross_fade_alpha(is_on_ ? 1.f : 0.f, instant ? 0.f : 0.1f, true);
}

void Toggle::on_pointer_click(PointerEventData&) {
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  set_is_on(!is_on_);
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  if (ToggleGroup* g = group_.Get()) g->register_toggle(this);
  play_effect(true);
}

void Toggle::OnDisable() {
  // Once out of the list, this toggle no longer counts as the one that is on for the rest of the
  // group.
  if (ToggleGroup* g = group_.Get()) g->unregister_toggle(this);
  Selectable::OnDisable();
}

}  // namespace engine
