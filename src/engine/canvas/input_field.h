#pragma once

#include <functional>
#include <string>

#include "engine/canvas/selectable.h"
#include "engine/canvas/text.h"

namespace engine {

// Text entry from the keyboard (comments). Selecting it focuses it and asks for the on-screen keyboard; typed text
// goes in at the caret; Backspace, Delete, Left, Right, Home and End edit; Enter ends a single-line edit (a
// multi-line field takes a new line, or ends the edit when it submits). The limit counts code points (0 = none).
// value-changed fires on every change, end-edit on Enter or when the focus goes.
class InputField : public Selectable, public IPointerClickHandler {
 public:
  enum class LineType { SingleLine, MultiLineSubmit, MultiLineNewline };

  Handle<Text> text_component;
  Handle<Graphic> placeholder;
  int character_limit = 0;
  LineType line_type = LineType::SingleLine;
  bool read_only = false;
  Delegate<const std::string&> on_value_changed;
  Delegate<const std::string&> on_end_edit;

  // Asked to show (true) or hide the on-screen keyboard; the desktop has a real one, so by default nothing.
  static std::function<void(bool show)>& keyboard_request();

  const std::string& text() const { return text_; }
  void set_text(std::string t);
  void set_text_without_notify(std::string t);
  bool is_focused() const { return focused_; }
  int caret_position() const { return caret_; }
  void set_caret_position(int p);
  void activate_input_field();
  void deactivate_input_field();

  void on_pointer_click(PointerEventData& e) override;
  void on_select(BaseEventData& e) override;
  void on_deselect(BaseEventData& e) override;
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void apply(std::u32string cps, bool notify);
  void refresh_display();

  std::string text_;
  int caret_ = 0;
  bool focused_ = false;
};

}  // namespace engine
