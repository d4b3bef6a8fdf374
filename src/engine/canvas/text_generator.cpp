/*
 * Turns a string and its settings into positioned lines, glyph quads and link boxes. The text is
 * parsed into styled characters, measured, broken into lines, stacked downwards from 0 and then
 * moved into the rect by alignment. LayoutAt does this for one font size; best fit and the
 * preferred sizes run it without emitting quads, which leaves the glyph atlas untouched. Generate
 * runs it with quads, and so depends on the atlas keeping its contents during the pass.
 */
#include "engine/canvas/text_generator.h"

#include <algorithm>
#include <cmath>

#include "engine/canvas/glyph_atlas.h"

namespace engine {
namespace {

// U+00A0 is left out on purpose of the rules below: it gives no break after it and keeps its width
// at a line's end.
bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == U'\u3000' || (c >= 0x2000 && c <= 0x200A); }
bool IsCjk(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

FontStyle StyleOf(const StyledChar& c, FontStyle base) {
  // Tags can add to the base style but not remove from it: an italic character in a bold label
  // becomes bold and italic.
  const bool bold = c.bold || base == FontStyle::Bold || base == FontStyle::BoldAndItalic;
  const bool italic = c.italic || base == FontStyle::Italic || base == FontStyle::BoldAndItalic;
  return bold && italic ? FontStyle::BoldAndItalic
         : bold         ? FontStyle::Bold
         : italic       ? FontStyle::Italic
                        : FontStyle::Normal;
}

// One entry per character, at the same index. A newline keeps an advance of 0 but still has a
// size.
struct Measured {
  GlyphRef glyph;
  float advance = 0.f;
  float size = 0.f;
};

struct Broken {
  std::vector<TextLine> lines;
  float widest = 0.f;
  bool too_wide = false;
};

// Breaks paragraphs into lines no wider than `width` (wrap) and measures them.
Broken BreakLines(const std::vector<StyledChar>& chars, const std::vector<Measured>& m, float width, bool wrap) {
  Broken out;
  const int n = static_cast<int>(chars.size());
  auto finish = [&](int first, int end) {
    TextLine line;
    line.first = first;
    line.end = end;
    // Trailing spaces and the newline are left out of the width only; the line's range still
    // includes them, so the ranges cover the text without gaps.
    int last = end;
    while (last > first &&
           (IsSpace(chars[static_cast<size_t>(last - 1)].cp) || chars[static_cast<size_t>(last - 1)].cp == U'\n'))
      --last;
    for (int i = first; i < last; ++i) line.width += m[static_cast<size_t>(i)].advance;
    out.widest = std::max(out.widest, line.width);
    // The small tolerance keeps rounding in the summed advances from rejecting a line that fits
    // exactly.
    if (line.width > width + 0.01f) out.too_wide = true;
    out.lines.push_back(line);
  };
  int first = 0;
  float run = 0.f;
  int last_break = -1;  // a line may end before this index
  for (int i = 0; i < n; ++i) {
    const char32_t c = chars[static_cast<size_t>(i)].cp;
    if (c == U'\n') {
      finish(first, i + 1);
      first = i + 1;
      run = 0.f;
      last_break = -1;
      continue;
    }
    const float adv = m[static_cast<size_t>(i)].advance;
    // A space never starts a new line, it hangs past the edge; i > first leaves at least one
    // character on each line. With width 50 and advances of 10, "abc defg" overflows at e: the
    // line ends after the space with width 30, and d begins the next.
    if (wrap && !IsSpace(c) && run + adv > width + 0.01f && i > first) {
      int at = last_break > first ? last_break : i;  // a word too long for a line breaks here
      finish(first, at);
      first = at;
      run = 0.f;
      // The characters carried over to the new line are counted again, up to but not including the
      // current one, which is added below.
      for (int k = first; k < i; ++k) run += m[static_cast<size_t>(k)].advance;
      last_break = -1;
    }
    run += adv;
    if (IsSpace(c)) last_break = i + 1;
    if (IsCjk(c)) last_break = i + 1;
    // Also allows a break between other text and an ideograph that follows it, unless a no-break
    // space joins them.
    if (i + 1 < n && IsCjk(chars[static_cast<size_t>(i + 1)].cp) && c != U'\u00A0')
      last_break = std::max(last_break, i + 1);
  }
  // Empty text still gets one empty line, and "a" followed by a newline gets two, so both have the
  // height a reader expects.
  if (first < n || n == 0 || (n > 0 && chars.back().cp == U'\n')) finish(first, n);
  return out;
}

std::vector<Measured> Measure(Font& font, const RichText& rt, const TextSettings& s, int size) {
  std::vector<Measured> m(rt.chars.size());
  for (size_t i = 0; i < rt.chars.size(); ++i) {
    const StyledChar& c = rt.chars[i];
    const float sz = static_cast<float>(c.size > 0 ? c.size : size);
    // Set before newlines are skipped, because line height is taken from the sizes of all
    // characters in the line, the newline included.
    m[i].size = sz;
    if (c.cp == U'\n') continue;
    m[i].glyph = font.resolve(c.cp == U'\t' ? U' ' : c.cp, StyleOf(c, s.style));
    m[i].advance = font.advance(m[i].glyph, sz);
  }
  return m;
}

TextLayout LayoutAt(const RichText& rt, const TextSettings& s, int size, bool emit) {
  TextLayout out;
  out.font_size = size;
  out.links = rt.links;
  Font& font = *s.font;
  const std::vector<Measured> m = Measure(font, rt, s, size);
  const bool wrap = s.horizontal == HorizontalWrapMode::Wrap;
  Broken b = BreakLines(rt.chars, m, s.rect.width, wrap);
  out.width = b.widest;
  out.fits = !b.too_wide || !wrap;
  if (s.horizontal == HorizontalWrapMode::Overflow) out.fits = true;
  // Lines stack from the top; a line is as tall as its largest character.
  float y = 0.f;
  for (TextLine& line : b.lines) {
    // Starting from the base size gives an empty line its height and keeps a line of small
    // characters from shrinking.
    float line_size = static_cast<float>(size);
    for (int i = line.first; i < line.end; ++i) line_size = std::max(line_size, m[static_cast<size_t>(i)].size);
    line.height = font.line_height(line_size) * s.line_spacing;
    line.top = y;
    line.baseline = y + font.ascender(line_size);
    y += line.height;
  }
  if (s.vertical == VerticalWrapMode::Truncate) {
    // In a rect 50 high, lines of 20 end at 20, 40 and 60, so two are kept. If even the first is
    // too tall, nothing is drawn.
    size_t keep = 0;
    while (keep < b.lines.size() && b.lines[keep].top + b.lines[keep].height <= s.rect.height + 0.01f) ++keep;
    if (keep < b.lines.size()) out.fits = false;
    b.lines.resize(keep);
  }
  out.height = b.lines.empty() ? 0.f : b.lines.back().top + b.lines.back().height;
  // Relies on TextAnchor listing three columns per row, top row first: LowerCenter is 7, giving
  // column 1 and row 2.
  const int col = static_cast<int>(s.alignment) % 3, row = static_cast<int>(s.alignment) / 3;
  const float top = s.rect.yMax() - (row == 0   ? 0.f
                                     : row == 1 ? (s.rect.height - out.height) / 2.f
                                                : s.rect.height - out.height);
  for (TextLine& line : b.lines) {
    line.x = s.rect.x + (col == 0 ? 0.f : col == 1 ? (s.rect.width - line.width) / 2.f : s.rect.width - line.width);
    // Up to here top and baseline were distances down from the first line; now they become local
    // y, which grows upwards.
    line.top = top - line.top;
    line.baseline = top - line.baseline;
  }
  out.lines = b.lines;
  if (!emit) return out;
  GlyphAtlas& atlas = GlyphAtlas::instance();
  const Color32 base = s.color.To32();
  for (const TextLine& line : out.lines) {
    float pen = line.x;
    for (int i = line.first; i < line.end; ++i) {
      const StyledChar& c = rt.chars[static_cast<size_t>(i)];
      const Measured& mm = m[static_cast<size_t>(i)];
      // One box per character, spaces included, so a link that wraps is hit on each of its lines
      // and has no gaps between words.
      if (c.link >= 0) {
        out.link_boxes.push_back({c.link, {pen, line.top - line.height, mm.advance, line.height}});
      }
      if (!IsSpace(c.cp) && c.cp != U'\n') {
        const int px = std::max(1, static_cast<int>(std::lround(mm.size * s.scale_factor)));
        const AtlasGlyph& g = atlas.get(mm.glyph, px);
        if (g.width > 0 && g.height > 0) {
          // Scales atlas pixels back to local units. Size 20 at factor 1.5 rasters at 30 pixels,
          // so a glyph 15 pixels wide covers 10 units; dividing by the rounded px keeps the size
          // right after rounding.
          const float k = mm.size / static_cast<float>(px);
          TextQuad q;
          q.x0 = pen + static_cast<float>(g.left) * k;
          q.x1 = q.x0 + static_cast<float>(g.width) * k;
          q.y1 = line.baseline + static_cast<float>(g.top) * k;
          q.y0 = q.y1 - static_cast<float>(g.height) * k;
          q.u0 = g.u0;
          q.v0 = g.v0;
          q.u1 = g.u1;
          q.v1 = g.v1;
          // A tag's colour replaces the label's, but its alpha is multiplied by the label's, so
          // fading the label fades tagged text too: 255 with a base of 128 gives 128.
          q.color = c.has_color
                        ? Color32{c.color.r, c.color.g, c.color.b, static_cast<std::uint8_t>(c.color.a * base.a / 255)}
                        : base;
          q.char_index = i;
          out.quads.push_back(q);
        }
      }
      pen += mm.advance;
    }
  }
  return out;
}

}  // namespace

TextLayout TextGenerator::Generate(std::string_view text, const TextSettings& s) {
  if (!s.font) return {};
  const RichText rt = ParseRichText(text, s.rich_text);
  int size = std::max(0, s.font_size);
  if (s.best_fit) {
    // The largest size in min..max at which nothing is dropped or too wide, else the minimum.
    int lo = std::max(1, s.min_size), hi = std::max(lo, s.max_size), best = lo;
    // The binary search assumes that whatever fits at one size also fits at smaller ones. From 10
    // to 40 it tries 25 first, then 33 if that fits or 17 if not. Characters with their own size
    // keep it throughout.
    while (lo <= hi) {
      const int mid = (lo + hi) / 2;
      if (LayoutAt(rt, s, mid, false).fits) {
        best = mid;
        lo = mid + 1;
      } else {
        hi = mid - 1;
      }
    }
    size = best;
  }
  // Quads emitted before the atlas started over would point at its former contents, so the
  // generation is compared and the pass run once more.
  const std::uint32_t gen = GlyphAtlas::instance().generation();
  TextLayout out = LayoutAt(rt, s, size, true);
  if (GlyphAtlas::instance().generation() != gen) out = LayoutAt(rt, s, size, true);  // the atlas started over
  return out;
}

float TextGenerator::PreferredWidth(std::string_view text, const TextSettings& s) {
  if (!s.font) return 0.f;
  TextSettings t = s;
  // Without wrapping or truncation, each line ends only at a newline and every line counts towards
  // the width.
  t.horizontal = HorizontalWrapMode::Overflow;
  t.vertical = VerticalWrapMode::Overflow;
  return LayoutAt(ParseRichText(text, s.rich_text), t, s.font_size, false).width;
}

float TextGenerator::PreferredHeight(std::string_view text, const TextSettings& s) {
  if (!s.font) return 0.f;
  TextSettings t = s;
  // The horizontal mode is kept, so the height depends on the rect's width; lines below the rect
  // still count.
  t.vertical = VerticalWrapMode::Overflow;
  return LayoutAt(ParseRichText(text, s.rich_text), t, s.font_size, false).height;
}

}  // namespace engine
