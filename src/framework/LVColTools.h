#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/render/color.h"

// Colours to and from hexadecimal text. Colour texts come from downloaded configuration, so parsing checks
// lengths: a text too short for the requested form gives kNeutralColor and a log line, never a read past its
// end. A character that is not a hexadecimal digit reads as 15, as the stored configurations expect.
class LVColTools {
 public:
  // White, opaque: the colour that leaves whatever it tints unchanged.
  static constexpr engine::Color kNeutralColor{1, 1, 1, 1};
  // 1/255 in single precision, the factor every channel is read with.
  static constexpr float kByteToUnit = 0.003921569f;

  // r in bits 24..31, g 16..23, b 8..15, a 0..7; each channel times 255 in single precision, rounded half to
  // even (127.5 -> 128, 126.5 -> 126) and saturated to 0..255 (NaN -> 0).
  static std::int32_t ColorToInt(const engine::Color& colour);
  static std::string DecimalToHex32(std::int32_t num);            // 8 upper-case digits of the 32-bit pattern
  static std::string DecimalToHex24(std::int32_t num);            // 6 upper-case digits of the low 24 bits
  static std::string EncodeColor32(const engine::Color& colour);  // RRGGBBAA
  static std::string EncodeColor24(const engine::Color& colour);  // RRGGBB

  static int HexToDecimal(char ch);

  static engine::Color ParseColor32(std::string_view text, int offset = 0);  // RRGGBBAA
  static engine::Color ParseColor24(std::string_view text, int offset = 0);  // RRGGBB, alpha 1
  static engine::Color IntToColor(std::int32_t val);
};
