#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/canvas/font.h"
#include "engine/canvas/rich_text.h"
#include "engine/render/color.h"
#include "engine/render/rect.h"

namespace engine {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

struct TextSettings {
  FontPtr font;
  int font_size = 14;
  FontStyle style = FontStyle::Normal;
  float line_spacing = 1.f;
  bool rich_text = true;
  TextAnchor alignment = TextAnchor::UpperLeft;
  HorizontalWrapMode horizontal = HorizontalWrapMode::Wrap;
  VerticalWrapMode vertical = VerticalWrapMode::Truncate;
  bool best_fit = false;
  int min_size = 10;
  int max_size = 40;
  Color color = Color::White();
  float scale_factor = 1.f;  // glyphs raster at size x factor pixels
  Rect rect;                 // where the text goes, in the graphic's local units
};

struct TextQuad {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
  Color32 color;
  int char_index = 0;
};

struct TextLine {
  int first = 0, end = 0;  // character range, end exclusive
  float width = 0.f;       // without trailing spaces
  float top = 0.f, baseline = 0.f, height = 0.f;
  float x = 0.f;  // left edge after alignment
};

struct TextLinkBox {
  int link = 0;
  Rect box;
};

struct TextLayout {
  std::vector<TextQuad> quads;
  std::vector<TextLine> lines;
  std::vector<TextLinkBox> link_boxes;
  std::vector<std::string> links;
  int font_size = 0;   // the size used (best fit picks one)
  bool fits = true;    // nothing dropped or too wide
  float width = 0.f;   // widest line
  float height = 0.f;  // of the lines kept
};

// Lays out text with the font's unhinted advances at design size (no kerning, no shaping): lines break after spaces
// and between CJK ideographs, never at U+00A0; a word wider than the line breaks between characters; trailing spaces
// do not count. Truncate drops every line that does not fit whole. Main thread only.
class TextGenerator {
 public:
  static TextLayout Generate(std::string_view text, const TextSettings& settings);
  // Widest unwrapped line at the text's own size (best fit ignored).
  static float PreferredWidth(std::string_view text, const TextSettings& settings);
  // Height of the lines when wrapped at the settings' rect width (best fit ignored).
  static float PreferredHeight(std::string_view text, const TextSettings& settings);
};

}  // namespace engine
