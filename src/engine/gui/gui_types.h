#pragma once

#include <string>

#include "engine/canvas/text_generator.h"
#include "engine/core/vector.h"
#include "engine/render/color.h"

namespace engine {

// A rectangle of the immediate-mode GUI: origin top-left, y down, in GUI units (screen pixels through the GUI
// transform).
struct GuiRect {
  float x = 0, y = 0, width = 0, height = 0;

  constexpr float xMax() const { return x + width; }
  constexpr float yMax() const { return y + height; }
  constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x < xMax() && p.y >= y && p.y < yMax(); }
  friend constexpr bool operator==(const GuiRect&, const GuiRect&) = default;
};

// A control's size in a layout: 0 on an axis means fitted to its text.
struct GuiSize {
  float width = 0, height = 0;
};

// How a label draws its text.
struct GuiStyle {
  int fontSize = 14;
  Color textColor = Color(0.9f, 0.9f, 0.9f, 1);
  bool background = false;  // a dark box under the text
  TextAnchor alignment = TextAnchor::MiddleLeft;
  bool wrap = false;
};

// What the last pass drew, one entry a control, in call order (for tests and the UI driver).
enum class GuiKind { Window, Button, Toggle, Label, Box, ScrollView };

struct GuiRecordItem {
  int window = -1;  // the window's id; -1 outside any window
  GuiKind kind = GuiKind::Label;
  std::string text;
  GuiRect screenRect;   // screen pixels, origin top-left, after the GUI transform (clipped controls keep their rect)
  Color color;          // the text colour it drew with (content colour applied)
  bool on = false;      // a toggle's state
  bool visible = true;  // false when a scroll view clipped it away entirely
};

const char* GuiKindName(GuiKind kind);

}  // namespace engine
