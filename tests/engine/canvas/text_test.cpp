/*
 * Checks text measuring, line breaking, fitting, alignment and markup against the default font.
 * The layout tests share one settings object that each test adjusts before passing it to the
 * generator, so results depend on the order of those changes. Expected sizes are mostly measured
 * with the same generator instead of written as pixel constants, which ties wrapping and placement
 * to the measured widths. Markup parsing is also tested by itself, because layout lines refer to
 * parsed characters and not to bytes of the source text.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/canvas/font.h"
#include "engine/canvas/rich_text.h"
#include "engine/canvas/text_generator.h"

namespace engine {
namespace {

// Starts each test at font size 20 in a 1000 x 1000 rect, wide enough that the short samples wrap
// only once a test narrows it.
class TextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    font = Font::Default();
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs with a null
    // font.
    ASSERT_TRUE(font) << "DejaVu fonts missing (fonts-dejavu-core)";
    s.font = font;
    s.font_size = 20;
    s.rect = {0, 0, 1000, 1000};
  }
  // Measures with the current settings, so a value taken before a change of font size no longer
  // applies after it.
  float width(const std::string& text) { return TextGenerator::PreferredWidth(text, s); }
  // Turns a layout back into readable strings. Each line is a half-open range, first to end, of
  // parsed characters; a character outside ASCII becomes one '#', however many bytes it took in
  // the source.
  std::vector<std::string> lines(const std::string& text, const TextLayout& layout) {
    // Must parse with the same rich_text flag as the layout, or the line indices would point at
    // other characters.
    const RichText rt = ParseRichText(text, s.rich_text);
    std::vector<std::string> out;
    for (const TextLine& l : layout.lines) {
      std::string line;
      for (int i = l.first; i < l.end; ++i) {
        const char32_t c = rt.chars[static_cast<size_t>(i)].cp;
        line += c < 0x80 ? std::string(1, static_cast<char>(c)) : std::string("#");
      }
      out.push_back(line);
    }
    return out;
  }
  FontPtr font;
  TextSettings s;
};

TEST_F(TextTest, PreferredWidthAddsUnhintedAdvances) {
  // The space is measured between two letters because trailing spaces add no width, so a string of
  // one space would not reveal its advance.
  const float i = width("i"), a = width("a"), space = width("a a") - 2 * a;
  EXPECT_GT(i, 0.f);
  EXPECT_NEAR(width("iiii"), 4 * i, 1e-3f);
  EXPECT_GT(space, 0.f);
  EXPECT_NEAR(width("a a   "), 2 * a + space, 1e-3f);  // trailing spaces do not count
  // DejaVu Sans: 'H' advances 1540 of 2048 units.
  EXPECT_NEAR(width("H"), 20.f * 1540.f / 2048.f, 1e-3f);
  // H measures about 15.04 at size 20 and about 30.08 at size 40. Advances rounded to whole pixels
  // would fail both checks.
  s.font_size = 40;
  EXPECT_NEAR(width("H"), 40.f * 1540.f / 2048.f, 1e-3f);
}

TEST_F(TextTest, BoldIsWiderAndCjkComesFromTheFallbackAtOneEm) {
  const float regular = width("Hello");
  EXPECT_GT(width("<b>Hello</b>"), regular);
  EXPECT_NEAR(width("\xE4\xB8\xAD\xE6\x96\x87"), 40.f, 1e-3f);  // two ideographs, one em each
}

TEST_F(TextTest, PreferredWidthIsTheWidestLineAndHeightWrapsAtTheRect) {
  const float line = font->line_height(20);
  EXPECT_NEAR(width("ab\nabcd\nabc"), width("abcd"), 1e-3f);
  // One extra pixel of room lets "abc def" fit, so the text of four words wraps into two lines.
  s.rect.width = width("abc def") + 1.f;
  EXPECT_NEAR(TextGenerator::PreferredHeight("abc def abc def", s), 2 * line, 1e-3f);
  s.line_spacing = 1.5f;
  // Two lines at a spacing of 1.5 take three line heights, so the factor applies to the last line
  // as well.
  EXPECT_NEAR(TextGenerator::PreferredHeight("abc def abc def", s), 3 * line, 1e-3f);
}

// The space or newline at which a line ends stays on that line, as in "aaa " and "a\n". The empty
// line between two newlines is therefore a line holding just its newline.
TEST_F(TextTest, LineBreaking) {
  struct Case {
    std::string text;
    std::string width_of;  // the rect is as wide as this text
    std::vector<std::string> lines;
  };
  const std::string nbsp = "\xC2\xA0";
  const std::string zh = "\xE4\xB8\xAD";  // one ideograph
  const std::vector<Case> cases = {
      {"aaa bbb ccc", "aaa bbb", {"aaa bbb ", "ccc"}},
      {"aaa bbb", "aaa b", {"aaa ", "bbb"}},
      {"abcdefgh", "abc", {"abc", "def", "gh"}},           // a word longer than the line breaks at characters
      {"ab" + nbsp + "cd ef", "ab cd", {"ab#cd ", "ef"}},  // never at a no-break space
      {"x" + zh + zh + zh, "x" + zh + zh, {"x##", "#"}},   // between ideographs
      {"a\n\nb", "a", {"a\n", "\n", "b"}},
  };
  for (const Case& c : cases) {
    // Half a pixel of slack keeps float rounding from pushing the intended last character to the
    // next line.
    s.rect.width = width(c.width_of) + 0.5f;
    const TextLayout layout = TextGenerator::Generate(c.text, s);
    std::vector<std::string> got = lines(c.text, layout);
    for (auto& l : got) {
      for (auto& ch : l) ch = ch == '\n' ? '\n' : ch;
    }
    EXPECT_EQ(got, c.lines) << c.text;
  }
}

TEST_F(TextTest, TruncateDropsLinesThatDoNotFitWhole) {
  // Each word gets its own line at this width, so the text needs four. A height of 2.5 lines holds
  // two whole ones; the half line is dropped and fits turns false. With vertical overflow all four
  // are kept.
  s.rect.width = width("aaa") + 1.f;
  s.rect.height = font->line_height(20) * 2.5f;
  const TextLayout t = TextGenerator::Generate("aaa aaa aaa aaa", s);
  EXPECT_EQ(t.lines.size(), 2u);
  EXPECT_FALSE(t.fits);
  s.vertical = VerticalWrapMode::Overflow;
  EXPECT_EQ(TextGenerator::Generate("aaa aaa aaa aaa", s).lines.size(), 4u);
}

TEST_F(TextTest, BestFitPicksTheLargestSizeThatFitsElseTheMinimum) {
  s.best_fit = true;
  s.min_size = 24;
  s.max_size = 64;
  s.rect = {0, 0, 300, 100};
  const TextLayout t = TextGenerator::Generate("Brimvale gallery", s);
  ASSERT_GE(t.font_size, 24);
  EXPECT_TRUE(t.fits);
  // Lays the text out again one size larger with best fit off. That it no longer fits shows that
  // the chosen size was the largest, not merely one that fits.
  TextSettings bigger = s;
  bigger.best_fit = false;
  bigger.font_size = t.font_size + 1;
  EXPECT_FALSE(TextGenerator::Generate("Brimvale gallery", bigger).fits);
  // Too small for the text even at 24, so the minimum size is returned although it does not fit.
  s.rect = {0, 0, 20, 20};
  EXPECT_EQ(TextGenerator::Generate("Brimvale gallery", s).font_size, 24);
}

TEST_F(TextTest, AlignmentPlacesLinesInTheRect) {
  // The rect starts at its lower left corner and y points up, so it spans x from -100 to 100 and y
  // from -50 to 50. A line's top is its upper edge: an upper line has top 50, a lower one -50 plus
  // the line height.
  s.rect = {-100, -50, 200, 100};
  const float w = width("ab");
  const float h = font->line_height(20);
  struct Case {
    TextAnchor anchor;
    float x, top;
  };
  const Case cases[] = {
      {TextAnchor::UpperLeft, -100, 50},
      {TextAnchor::MiddleCenter, -w / 2, h / 2},
      {TextAnchor::LowerRight, 100 - w, -50 + h},
  };
  for (const Case& c : cases) {
    s.alignment = c.anchor;
    const TextLayout t = TextGenerator::Generate("ab", s);
    ASSERT_EQ(t.lines.size(), 1u);
    EXPECT_NEAR(t.lines[0].x, c.x, 1e-3f) << static_cast<int>(c.anchor);
    EXPECT_NEAR(t.lines[0].top, c.top, 1e-3f) << static_cast<int>(c.anchor);
  }
}

// Unclosed, unopened or unreadable tags remain as text, while crossed pairs such as b and i closed
// in the wrong order are still accepted.
TEST(RichTextTest, TagsStyleTheirSpanAndUnmatchedTagsStayLiteral) {
  struct Case {
    std::string text;
    std::string plain;
  };
  const Case cases[] = {
      {"<b>bold</b> x", "bold x"},    {"<color=#FF000080>red</color>", "red"},
      {"<size=30>big</size>", "big"}, {"<b>open", "<b>open"},
      {"close</i>", "close</i>"},     {"<color=nope>x</color>", "<color=nope>x</color>"},
      {"<b><i>x</b></i>", "x"},       {"a < b > c", "a < b > c"},
  };
  for (const Case& c : cases) {
    const RichText rt = ParseRichText(c.text, true);
    std::string plain;
    // The narrowing cast loses nothing here because the samples are plain ASCII.
    for (const auto& ch : rt.chars) plain.push_back(static_cast<char>(ch.cp));
    EXPECT_EQ(plain, c.plain) << c.text;
  }
  // Styles are stored per character: the hex alpha 80 becomes 128, and a link is an index into the
  // links list, here 0 for "tos". Characters outside a color tag leave has_color false.
  const RichText rt = ParseRichText("a<color=#FF000080>b</color><size=30>c</size><link=\"tos\">d</link>", true);
  ASSERT_EQ(rt.chars.size(), 4u);
  EXPECT_FALSE(rt.chars[0].has_color);
  EXPECT_TRUE(rt.chars[1].has_color);
  EXPECT_EQ(rt.chars[1].color, (Color32{255, 0, 0, 128}));
  EXPECT_EQ(rt.chars[2].size, 30);
  EXPECT_EQ(rt.chars[3].link, 0);
  ASSERT_EQ(rt.links.size(), 1u);
  EXPECT_EQ(rt.links[0], "tos");
  // With markup off the tags count as characters: 3 for the opening tag, 1 for x and 4 for the
  // closing tag.
  EXPECT_EQ(ParseRichText("<b>x</b>", false).chars.size(), 8u);
}

TEST_F(TextTest, GlyphQuadsTakeTheMarkupColourAndSitOnTheBaseline) {
  s.color = Color(1, 1, 1, 1);
  const TextLayout t = TextGenerator::Generate("H<color=red>H</color>", s);
  ASSERT_EQ(t.quads.size(), 2u);
  EXPECT_EQ(t.quads[0].color, (Color32{255, 255, 255, 255}));
  EXPECT_EQ(t.quads[1].color, (Color32{255, 0, 0, 255}));
  EXPECT_NEAR(t.quads[0].y0, t.lines[0].baseline, 1.0f);  // 'H' stands on the baseline
  // Allows the second glyph to begin up to one pixel before the first one's right edge.
  EXPECT_GT(t.quads[1].x0, t.quads[0].x1 - 1.f);
}

}  // namespace
}  // namespace engine
