#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/canvas/font.h"
#include "engine/render/color.h"

namespace engine {

// One character of a text after markup: its code point and the style the tags around it give.
struct StyledChar {
  char32_t cp = 0;
  bool bold = false;
  bool italic = false;
  bool has_color = false;
  Color32 color;
  int size = 0;   // 0: the text's own size
  int link = -1;  // index into RichText::links
};

struct RichText {
  std::vector<StyledChar> chars;
  std::vector<std::string> links;
};

// Parses <b>, <i>, <color=#RRGGBB[AA]|name>, <size=N> and <link="id">, each closed by its own end tag. A tag without
// its partner, or one that does not parse, stays as literal text. With rich text off every character is literal.
RichText ParseRichText(std::string_view text, bool rich);

// "#RRGGBB", "#RRGGBBAA" or a colour name ("red", "white"...).
bool ParseColorValue(std::string_view value, Color32& out);

}  // namespace engine
