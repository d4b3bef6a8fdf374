#pragma once

#include <string>
#include <vector>

#include "engine/gui/gui_types.h"

namespace engine {

class RenderTarget;

// One thing the GUI pass draws, already in screen pixels (origin top-left).
struct GuiDrawCommand {
  enum class Kind { Fill, Frame, Text };
  Kind kind = Kind::Fill;
  GuiRect rect;
  Color color;
  GuiRect clip;  // nothing outside it is drawn
  // Text only: laid out at fontSize GUI units, rasterised at fontSize x scale pixels.
  std::string text;
  int fontSize = 14;
  float scale = 1.f;
  TextAnchor alignment = TextAnchor::MiddleLeft;
  bool wrap = false;
};

// Draws the commands in order into `target` with the canvas toolkit's default font (and its fallbacks), blending
// over what the frame holds.
void PaintGuiCommands(const std::vector<GuiDrawCommand>& commands, RenderTarget& target);

// The code points of `text` that no face of the default font (fallbacks included) has a glyph for.
std::u32string MissingGlyphs(std::string_view text);

}  // namespace engine
