#pragma once

#include "engine/canvas/event_handlers.h"
#include "engine/canvas/graphic.h"
#include "engine/core/behaviour.h"
#include "engine/core/delegate.h"

namespace engine {

// Tint of the target graphic's renderer colour by state, faded in real time.
struct ColorBlock {
  Color normal_color = Color::White();
  Color highlighted_color{0.9607843f, 0.9607843f, 0.9607843f, 1.f};
  Color pressed_color{0.7843137f, 0.7843137f, 0.7843137f, 1.f};
  Color selected_color{0.9607843f, 0.9607843f, 0.9607843f, 1.f};
  Color disabled_color{0.7843137f, 0.7843137f, 0.7843137f, 0.5019608f};
  float color_multiplier = 1.f;
  float fade_duration = 0.1f;
};

// Base of buttons and toggles: interactable = own flag && enabled && the canvas groups allow it. State, highest first:
// disabled, pressed (even while the pointer is outside), selected, highlighted, normal. The pointer hooks are virtual
// so subclasses (press-scale buttons, drag buttons) can change them.
class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
 public:
  enum class Transition { None, ColorTint };
  enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

  Transition transition = Transition::ColorTint;
  ColorBlock colors;
  Graphic* target_graphic() const;
  void set_target_graphic(Graphic* g) { target_ = Handle<Graphic>(g); }

  bool interactable() const { return interactable_; }
  void set_interactable(bool v);
  bool IsInteractable() const;
  SelectionState current_state() const;
  bool is_pressed() const { return pressed_; }
  bool is_highlighted() const { return hovered_; }

  void on_pointer_down(PointerEventData& e) override;
  void on_pointer_up(PointerEventData& e) override;
  void on_pointer_enter(PointerEventData& e) override;
  void on_pointer_exit(PointerEventData& e) override;
  void on_select(BaseEventData& e) override;
  void on_deselect(BaseEventData& e) override;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;  // groups can change interactability at any time

 protected:
  void refresh_state(bool instant);

 private:
  Handle<Graphic> target_;
  bool interactable_ = true;
  bool pressed_ = false;
  bool hovered_ = false;
  bool selected_ = false;
  SelectionState shown_ = SelectionState::Normal;
  bool shown_valid_ = false;
};

// Raises on_click when clicked while active and interactable.
class Button : public Selectable, public IPointerClickHandler {
 public:
  Delegate<> on_click;
  void on_pointer_click(PointerEventData& e) override;
  // What a click does; subclasses may add to it.
  virtual void press();
};

class Toggle;

// At most one toggle of the group on (exactly one unless switching off is allowed).
class ToggleGroup final : public Behaviour {
 public:
  bool allow_switch_off = false;
  void register_toggle(Toggle* t);
  void unregister_toggle(Toggle* t);
  void notify_on(Toggle* t);
  bool any_on() const;
  const std::vector<Toggle*>& toggles() const { return toggles_; }

 private:
  std::vector<Toggle*> toggles_;
};

// An on/off switch: a click flips it; value-changed fires on a change only; the check graphic fades in 0.1 s.
class Toggle : public Selectable, public IPointerClickHandler {
 public:
  Delegate<bool> on_value_changed;
  Handle<Graphic> graphic;  // the check mark

  bool is_on() const { return is_on_; }
  void set_is_on(bool v);
  void set_is_on_without_notify(bool v);
  ToggleGroup* group() const { return group_.Get(); }
  void set_group(ToggleGroup* g);

  void on_pointer_click(PointerEventData& e) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void set(bool v, bool notify);
  void play_effect(bool instant);
  bool is_on_ = true;
  Handle<ToggleGroup> group_;
};

}  // namespace engine
