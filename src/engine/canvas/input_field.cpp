/*
 * Edits one string with the keyboard while the field has focus. Update() works on a code point
 * copy of the text and on a caret counted in code points, then hands the result to apply(), which
 * enforces the limit and line rules, stores UTF-8, refreshes the label and raises the change
 * event. Clicking or selecting starts editing; deselecting, disabling or Enter (except in
 * MultiLineNewline) ends it. focused_ guards both ends, so overlapping triggers act once.
 */
#include "engine/canvas/input_field.h"

#include <algorithm>

#include "engine/canvas/event_system.h"
#include "engine/input/input.h"
#include "engine/io/codec/utf8.h"

namespace engine {

// One hook shared by all fields, returned by reference so it can be assigned; while it is empty no
// keyboard is requested.
std::function<void(bool)>& InputField::keyboard_request() {
  static std::function<void(bool)> hook;
  return hook;
}

void InputField::apply(std::u32string cps, bool notify) {
  // A limit of 0 or less means none. The cut comes before newlines are removed, so newlines count
  // towards the limit here.
  if (character_limit > 0 && static_cast<int>(cps.size()) > character_limit)
    cps.resize(static_cast<size_t>(character_limit));
  if (line_type == LineType::SingleLine) std::erase(cps, U'\n');
  std::string out;
  for (char32_t c : cps) AppendUtf8(out, c);
  // Clamped before the early return, so the caret fits the trimmed text even when the text itself
  // is unchanged.
  caret_ = std::clamp(caret_, 0, static_cast<int>(cps.size()));
  if (out == text_) return;
  text_ = std::move(out);
  refresh_display();
  if (notify) on_value_changed.Raise(text_);
}

void InputField::set_text(std::string t) {
  // Puts the caret at the end of the given text; apply() pulls it back if the text is shortened.
  caret_ = static_cast<int>(ToCodePoints(t).size());
  apply(ToCodePoints(t), true);
}

void InputField::set_text_without_notify(std::string t) {
  caret_ = static_cast<int>(ToCodePoints(t).size());
  apply(ToCodePoints(t), false);
}

void InputField::set_caret_position(int p) { caret_ = std::clamp(p, 0, static_cast<int>(ToCodePoints(text_).size())); }

void InputField::refresh_display() {
  if (Text* t = text_component.Get()) {
    // Rich text is turned off so that typed markup shows as it was typed.
    t->set_rich_text(false);
    t->set_text(text_);
  }
  if (Graphic* p = placeholder.Get()) p->SetEnabled(text_.empty());
}

void InputField::activate_input_field() {
  if (focused_ || !IsInteractable()) return;
  focused_ = true;
  caret_ = static_cast<int>(ToCodePoints(text_).size());
  if (keyboard_request()) keyboard_request()(true);
}

void InputField::deactivate_input_field() {
  if (!focused_) return;
  // Cleared before the callbacks, so a deactivation they trigger returns at once and on_end_edit
  // isn't raised twice.
  focused_ = false;
  if (keyboard_request()) keyboard_request()(false);
  on_end_edit.Raise(text_);
}

void InputField::on_pointer_click(PointerEventData&) { activate_input_field(); }

void InputField::on_select(BaseEventData& e) {
  Selectable::on_select(e);
  activate_input_field();
}

void InputField::on_deselect(BaseEventData& e) {
  Selectable::on_deselect(e);
  deactivate_input_field();
}

void InputField::OnEnable() {
  Selectable::OnEnable();
  refresh_display();
}

void InputField::OnDisable() {
  // Editing ends before the base class is disabled, so the keyboard is released and on_end_edit is
  // still raised.
  deactivate_input_field();
  Selectable::OnDisable();
}

void InputField::Update() {
  Selectable::Update();
  if (!focused_) return;
  const Input& in = Input::instance();
  std::u32string cps = ToCodePoints(text_);
  int caret = std::clamp(caret_, 0, static_cast<int>(cps.size()));
  bool changed = false;
  if (!read_only) {
    for (char32_t c : ToCodePoints(in.text())) {
      // Control characters are dropped here; Enter, Backspace and Delete are handled as keys
      // below.
      if (c == U'\r' || c == U'\n' || c < 0x20) continue;
      if (character_limit > 0 && static_cast<int>(cps.size()) >= character_limit) break;
      cps.insert(cps.begin() + caret, c);
      ++caret;
      changed = true;
    }
    if (in.key_down(Key::Backspace) && caret > 0) {
      cps.erase(cps.begin() + caret - 1);
      --caret;
      changed = true;
    }
    if (in.key_down(Key::Delete) && caret < static_cast<int>(cps.size())) {
      cps.erase(cps.begin() + caret);
      changed = true;
    }
  }
  if (in.key_down(Key::Left)) caret = std::max(0, caret - 1);
  if (in.key_down(Key::Right)) caret = std::min(static_cast<int>(cps.size()), caret + 1);
  if (in.key_down(Key::Home)) caret = 0;
  if (in.key_down(Key::End)) caret = static_cast<int>(cps.size());
  bool end_edit = false;
  // Enter adds a line only in MultiLineNewline, and does nothing there when the field is read-only
  // or full. The other line types end the edit.
  if (in.key_down(Key::Enter)) {
    if (line_type == LineType::MultiLineNewline && !read_only &&
        (character_limit == 0 || static_cast<int>(cps.size()) < character_limit)) {
      cps.insert(cps.begin() + caret, U'\n');
      ++caret;
      changed = true;
    } else if (line_type != LineType::MultiLineNewline) {
      end_edit = true;
    }
  }
  // Stored before apply(), which clamps it and may call listeners that read or move the caret.
  caret_ = caret;
  if (changed) apply(std::move(cps), true);
  if (end_edit) {
    deactivate_input_field();
    // The field is already unfocused here, so the deselection that may follow doesn't end the edit
    // a second time.
    if (EventSystem::current().current_selected() == sceneObject()) EventSystem::current().set_selected(nullptr);
  }
}

}  // namespace engine
