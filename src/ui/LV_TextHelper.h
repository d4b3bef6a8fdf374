#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <variant>

#include "engine/render/color.h"

// Rich-text marks and hex colour texts for labels.
class LV_TextHelper {
 public:
  enum class TextStyle { None = 0, b = 1, i = 2, u = 3, s = 4, sub = 5, sup = 6 };
  // One item of AddSymbols: a style, a colour, or nothing (skipped).
  using Symbol = std::variant<std::monostate, TextStyle, engine::Color>;

  // Hex digits and colour packing.
  class HexTools {
   public:
    // '0'..'9' -> 0..9, 'A'..'F' and 'a'..'f' -> 10..15, anything else -> 15.
    static int HexToDecimal(char ch);
    // 0..9 -> '0'..'9', 10..15 -> 'A'..'F', above 15 -> 'F' (below 0 -> '0').
    static char DecimalToHexChar(int num);
    static std::string DecimalToHex8(std::uint32_t num);   // low 8 bits, two digits
    static std::string DecimalToHex24(std::uint32_t num);  // low 24 bits, six digits
    static std::string DecimalToHex32(std::uint32_t num);  // eight digits
    // Each channel x 255 rounded half to even and saturated to its byte, packed r << 24 | g << 16 | b << 8 | a.
    static std::uint32_t ColorToInt(const engine::Color& c);
    static engine::Color IntToColor(std::uint32_t value);
  };

  // "<b>text</b>" for b, "<i>text</i>" for i; any other style leaves the text as it is.
  static std::string AddStyleSymbol(const std::string& text, TextStyle style);
  // "<color=#RRGGBBAA>text</color>".
  static std::string AddColorSymbol(const std::string& text, const engine::Color& colour);
  // Applies each item in order (the first ends up innermost); nothing items are skipped.
  static std::string AddSymbols(const std::string& text, std::initializer_list<Symbol> items);

  static std::string EncodeColor(const engine::Color& c) { return EncodeColor24(c); }
  static std::string EncodeColor24(const engine::Color& c);
  static std::string EncodeColor32(const engine::Color& c);
  // "[c][RRGGBB]text[-][/c]".
  static std::string EncodeColor(const std::string& text, const engine::Color& c);
  static std::string EncodeAlpha(float a);

  // Hex digits from `offset` (a non-hex digit reads as 15); a text too short gives opaque white and a log line.
  static engine::Color ParseColor(const std::string& text, int offset) { return ParseColor24(text, offset); }
  static engine::Color ParseColor24(const std::string& text, int offset);
  static engine::Color ParseColor32(const std::string& text, int offset);
  // The two digits at index + 1 and index + 2, / 255, clamped to 0..1; 1 (opaque) when the text is too short.
  static float ParseAlpha(const std::string& text, int index);
};
