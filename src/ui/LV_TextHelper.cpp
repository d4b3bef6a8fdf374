/*
 * Converts colours to and from hex text and wraps strings in style and colour tags. Encoding packs
 * a colour into one 32-bit number, red in the top byte and alpha in the lowest, and prints it with
 * Hex. Parsing checks the length with TooShort and then reads two digits per channel with Pair;
 * text that is too short gives white, or an alpha of 1.
 */
#include "ui/LV_TextHelper.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.h"

namespace {

// nearbyint follows the current rounding mode; under the default one halves go to the even
// neighbour, so 127.5 becomes 128 and 2.5 becomes 2.
int RoundHalfEven(double v) { return static_cast<int>(std::nearbyint(v)); }

// A hex digit of the text, or an invalid character past its ends.
char At(const std::string& text, long long i, bool& short_text) {
  if (i < 0 || i >= static_cast<long long>(text.size())) {
    short_text = true;
    return '?';
  }
  return text[static_cast<size_t>(i)];
}

// Reads two digits as a byte and scales it to 0..1: "80" is 8 x 16 + 0 = 128, or about 0.502.
float Pair(const std::string& text, long long i, bool& short_text) {
  const int hi = LV_TextHelper::HexTools::HexToDecimal(At(text, i, short_text));
  const int lo = LV_TextHelper::HexTools::HexToDecimal(At(text, i + 1, short_text));
  return static_cast<float>(hi * 16 + lo) / 255.f;
}

// True (with a log line) when the text holds fewer than `digits` characters from `offset`.
bool TooShort(const std::string& text, int offset, int digits) {
  // The sum is made in long long, so a large offset cannot overflow int and slip past the test.
  if (offset >= 0 && static_cast<long long>(offset) + digits <= static_cast<long long>(text.size())) return false;
  LOG_WARNING("LV_TextHelper: colour text too short: \"" + text + "\" at " + std::to_string(offset));
  return true;
}

constexpr engine::Color kNeutralColour{1, 1, 1, 1};

}  // namespace

int LV_TextHelper::HexTools::HexToDecimal(char ch) {
  if (ch >= '0' && ch <= '9') return ch - '0';
  if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
  if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
  // Any other character counts as the highest digit, so an unreadable pair such as "zz" gives 255,
  // a full channel, and no error.
  return 15;
}

char LV_TextHelper::HexTools::DecimalToHexChar(int num) {
  if (num > 15) return 'F';
  if (num < 0) return '0';
  return num < 10 ? static_cast<char>('0' + num) : static_cast<char>('A' + num - 10);
}

namespace {
// Fills the string from its last character, four bits at a time: 0x2A with two digits writes A,
// then 2. Small values keep their leading zeros, and bits beyond the requested digits are dropped.
std::string Hex(std::uint32_t v, int digits) {
  std::string s(static_cast<size_t>(digits), '0');
  for (int i = digits - 1; i >= 0; --i) {
    s[static_cast<size_t>(i)] = LV_TextHelper::HexTools::DecimalToHexChar(static_cast<int>(v & 0xF));
    v >>= 4;
  }
  return s;
}
}  // namespace

std::string LV_TextHelper::HexTools::DecimalToHex8(std::uint32_t num) { return Hex(num & 0xFFu, 2); }
std::string LV_TextHelper::HexTools::DecimalToHex24(std::uint32_t num) { return Hex(num & 0xFFFFFFu, 6); }
std::string LV_TextHelper::HexTools::DecimalToHex32(std::uint32_t num) { return Hex(num, 8); }

std::uint32_t LV_TextHelper::HexTools::ColorToInt(const engine::Color& c) {
  // Each channel saturates to its own byte: a channel above 1 (an HDR tint) or below 0 never spills into the next.
  const auto ch = [](float v) -> std::uint32_t {
    const double scaled = static_cast<double>(v) * 255.0;
    if (!(scaled > 0.0)) return 0u;  // NaN and negatives
    if (scaled >= 255.0) return 255u;
    return static_cast<std::uint32_t>(RoundHalfEven(scaled));
  };
  // The colour (1, 0.5, 0, 1) becomes 0xFF8000FF.
  return (ch(c.r) << 24) | (ch(c.g) << 16) | (ch(c.b) << 8) | ch(c.a);
}

// Undoes ColorToInt up to its rounding: a channel of 0.5 was stored as 128 and comes back as about
// 0.502.
engine::Color LV_TextHelper::HexTools::IntToColor(std::uint32_t v) {
  return {static_cast<float>((v >> 24) & 0xFF) / 255.f, static_cast<float>((v >> 16) & 0xFF) / 255.f,
          static_cast<float>((v >> 8) & 0xFF) / 255.f, static_cast<float>(v & 0xFF) / 255.f};
}

std::string LV_TextHelper::AddStyleSymbol(const std::string& text, TextStyle style) {
  switch (style) {
    case TextStyle::b: return "<b>" + text + "</b>";
    case TextStyle::i: return "<i>" + text + "</i>";
    default: return text;
  }
}

std::string LV_TextHelper::AddColorSymbol(const std::string& text, const engine::Color& colour) {
  return "<color=#" + EncodeColor32(colour) + ">" + text + "</color>";
}

std::string LV_TextHelper::AddSymbols(const std::string& text, std::initializer_list<Symbol> items) {
  std::string out = text;
  // Each item wraps the result so far, so the first one ends up innermost: a bold style followed
  // by a colour puts the colour tag outside the bold tag.
  for (const Symbol& item : items) {
    if (const auto* style = std::get_if<TextStyle>(&item)) out = AddStyleSymbol(out, *style);
    else if (const auto* colour = std::get_if<engine::Color>(&item)) out = AddColorSymbol(out, *colour);
  }
  return out;
}

std::string LV_TextHelper::EncodeColor24(const engine::Color& c) {
  // The shift drops the alpha byte, so 0xFF8000FF prints as FF8000.
  return HexTools::DecimalToHex24(HexTools::ColorToInt(c) >> 8);
}
std::string LV_TextHelper::EncodeColor32(const engine::Color& c) {
  return HexTools::DecimalToHex32(HexTools::ColorToInt(c));
}

std::string LV_TextHelper::EncodeColor(const std::string& text, const engine::Color& c) {
  // These square-bracket tags are a different markup from the angle-bracket ones of
  // AddColorSymbol, so the two are not interchangeable.
  return "[c][" + EncodeColor(c) + "]" + text + "[-][/c]";
}

std::string LV_TextHelper::EncodeAlpha(float a) {
  // Limiting to a byte keeps the result at two meaningful digits: an alpha of 1.2 gives 306, which
  // is cut to 255 and printed as FF.
  const int v = std::clamp(RoundHalfEven(static_cast<double>(a) * 255.0), 0, 255);
  return HexTools::DecimalToHex8(static_cast<std::uint32_t>(v));
}

engine::Color LV_TextHelper::ParseColor24(const std::string& text, int offset) {
  if (TooShort(text, offset, 6)) return kNeutralColour;
  bool short_text = false;
  // TooShort has already established that all six digits exist, so short_text needs no check
  // afterwards.
  return {Pair(text, offset, short_text), Pair(text, offset + 2LL, short_text), Pair(text, offset + 4LL, short_text),
          1.f};
}

engine::Color LV_TextHelper::ParseColor32(const std::string& text, int offset) {
  if (TooShort(text, offset, 8)) return kNeutralColour;
  bool short_text = false;
  return {Pair(text, offset, short_text), Pair(text, offset + 2LL, short_text), Pair(text, offset + 4LL, short_text),
          Pair(text, offset + 6LL, short_text)};
}

float LV_TextHelper::ParseAlpha(const std::string& text, int index) {
  // The digits start one character after index: for "[80]" and index 0 they are "80". A negative
  // index is tested first, because -1 would otherwise turn into the valid offset 0.
  if (index < 0 || TooShort(text, index + 1, 2)) return 1.f;
  bool short_text = false;
  return std::clamp(Pair(text, index + 1LL, short_text), 0.f, 1.f);
}
