/*
 * Checks the conversion between colours and hex text, and the wrapping of text in style and colour
 * marks. Channels are clamped to 0..1, scaled to 255 and rounded half to even, so 0.5 is written
 * as 80 and reads back as 128/255, not 0.5.
 */
#include "ui/LV_TextHelper.h"

#include <gtest/gtest.h>

namespace {

using Hex = LV_TextHelper::HexTools;
using engine::Color;

TEST(LV_TextHelperTest, StyleAndColourMarks) {
  EXPECT_EQ(LV_TextHelper::AddStyleSymbol("x", LV_TextHelper::TextStyle::b), "<b>x</b>");
  EXPECT_EQ(LV_TextHelper::AddStyleSymbol("x", LV_TextHelper::TextStyle::i), "<i>x</i>");
  EXPECT_EQ(LV_TextHelper::AddStyleSymbol("x", LV_TextHelper::TextStyle::u), "x");
  EXPECT_EQ(LV_TextHelper::AddColorSymbol("x", Color(1, 0, 0, 1)), "<color=#FF0000FF>x</color>");
  // Marks are applied in list order, each around the result so far, so the last one ends up
  // outermost. An empty entry (monostate) is skipped.
  EXPECT_EQ(LV_TextHelper::AddSymbols("x", {LV_TextHelper::TextStyle::b, std::monostate{}, Color(0, 0, 1, 0.5f)}),
            "<color=#0000FF80><b>x</b></color>");
  EXPECT_EQ(LV_TextHelper::AddSymbols("x", {}), "x");
  EXPECT_EQ(LV_TextHelper::AddSymbols("x", {LV_TextHelper::TextStyle::i, LV_TextHelper::TextStyle::b}),
            "<b><i>x</i></b>");
}

TEST(LV_TextHelperTest, EncodingRoundsHalfToEven) {
  EXPECT_EQ(LV_TextHelper::EncodeColor(Color(1, 0.5f, 0, 1)), "FF8000");  // 127.5 -> 128
  EXPECT_EQ(LV_TextHelper::EncodeColor32(Color(0, 0, 0, 0.5f)), "00000080");
  EXPECT_EQ(LV_TextHelper::EncodeAlpha(0.5f), "80");  // 127.5 -> 128
  EXPECT_EQ(LV_TextHelper::EncodeAlpha(-1.f), "00");
  EXPECT_EQ(LV_TextHelper::EncodeAlpha(2.f), "FF");
  EXPECT_EQ(LV_TextHelper::EncodeColor("hi", Color(0, 1, 0, 1)), "[c][00FF00]hi[-][/c]");
}

TEST(LV_TextHelperTest, HexTools) {
  const std::pair<char, int> digits[] = {{'0', 0}, {'9', 9}, {'A', 10}, {'f', 15}, {'g', 15}, {' ', 15}};
  for (auto [ch, v] : digits) EXPECT_EQ(Hex::HexToDecimal(ch), v) << ch;
  EXPECT_EQ(Hex::DecimalToHexChar(11), 'B');
  EXPECT_EQ(Hex::DecimalToHexChar(99), 'F');
  // Values too wide for the format keep their low digits: 0x1AB becomes AB.
  EXPECT_EQ(Hex::DecimalToHex8(0x1AB), "AB");
  EXPECT_EQ(Hex::DecimalToHex24(0x12345678), "345678");
  EXPECT_EQ(Hex::DecimalToHex32(0x0000ABCD), "0000ABCD");
  // Red sits in the highest byte and alpha in the lowest.
  EXPECT_EQ(Hex::ColorToInt(Color(1, 0, 0, 1)), 0xFF0000FFu);
  EXPECT_EQ(Hex::IntToColor(0x00FF0080u), Color(0, 1, 0, 128.f / 255.f));
}

// The second argument is the index of the first digit, so 1 steps over a leading '#'.
TEST(LV_TextHelperTest, ParsingReadsPairsAndShortTextsAreNeutral) {
  EXPECT_EQ(LV_TextHelper::ParseColor("#FF8000", 1), Color(1, 128.f / 255.f, 0, 1));
  EXPECT_EQ(LV_TextHelper::ParseColor32("00FF0080", 0), Color(0, 1, 0, 128.f / 255.f));
  EXPECT_FLOAT_EQ(LV_TextHelper::ParseAlpha("#80", 0), 128.f / 255.f);
  // Missing digits read as invalid characters (15 each), never past the text.
  EXPECT_EQ(LV_TextHelper::ParseColor24("FF", 0), Color(1, 1, 1, 1));
}

}  // namespace
