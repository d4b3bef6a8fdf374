/*
 * Packs a float colour into one 32-bit RGBA word and prints it as hexadecimal digits, and reads
 * such text back into channels. Encoding runs through ColorToInt and then one of the DecimalToHex
 * functions, which share Hex. Parsing runs through ReadPairs, which checks the length before it
 * looks at a character. No state is kept between calls.
 */
#include "framework/LVColTools.h"

#include <cmath>

#include "engine/core/log.h"

namespace {

std::uint32_t ChannelByte(float c) {
  const float scaled = c * 255.0f;
  // Both range checks come before the cast, because converting a float that does not fit the
  // integer type is undefined.
  if (!(scaled > 0.0f)) return 0;  // also NaN
  if (scaled >= 255.0f) return 255;
  return static_cast<std::uint32_t>(std::nearbyint(scaled));  // the default mode rounds half to even
}

// Fills the text from its last digit backwards, four bits a round, so leading zeros stay and
// higher bits are dropped: Hex(0x1AB, 2) gives "AB".
std::string Hex(std::uint32_t value, int digits) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out(static_cast<std::size_t>(digits), '0');
  for (int i = digits - 1; i >= 0; --i) {
    out[static_cast<std::size_t>(i)] = kDigits[value & 0xF];
    value >>= 4;
  }
  return out;
}

// The channels of `count` two-digit pairs starting at offset, or false (logged) when the text is too short.
bool ReadPairs(std::string_view text, int offset, int count, float* out) {
  const std::size_t need = static_cast<std::size_t>(count) * 2;
  // The offset is compared with the size first; otherwise the unsigned subtraction could wrap to a
  // huge number and let a short text pass.
  if (offset < 0 || static_cast<std::size_t>(offset) > text.size() ||
      text.size() - static_cast<std::size_t>(offset) < need) {
    LOG_WARNING("colour text too short, neutral colour used: \"" + std::string(text) + "\" at " +
                std::to_string(offset));
    return false;
  }
  for (int i = 0; i < count; ++i) {
    const std::size_t at = static_cast<std::size_t>(offset) + static_cast<std::size_t>(i) * 2;
    // "80" gives 8 * 16 + 0 = 128, which is stored as about 0.502.
    const int value = LVColTools::HexToDecimal(text[at]) * 16 + LVColTools::HexToDecimal(text[at + 1]);
    out[i] = static_cast<float>(value) * LVColTools::kByteToUnit;
  }
  return true;
}

}  // namespace

std::int32_t LVColTools::ColorToInt(const engine::Color& c) {
  // Built unsigned because a red of 128 or more reaches the sign bit: opaque red is 0xFF0000FF,
  // returned as -16776961.
  const std::uint32_t v = ChannelByte(c.r) << 24 | ChannelByte(c.g) << 16 | ChannelByte(c.b) << 8 | ChannelByte(c.a);
  return static_cast<std::int32_t>(v);
}

std::string LVColTools::DecimalToHex32(std::int32_t num) { return Hex(static_cast<std::uint32_t>(num), 8); }

std::string LVColTools::DecimalToHex24(std::int32_t num) { return Hex(static_cast<std::uint32_t>(num) & 0xFFFFFFu, 6); }

std::string LVColTools::EncodeColor32(const engine::Color& colour) { return DecimalToHex32(ColorToInt(colour)); }

std::string LVColTools::EncodeColor24(const engine::Color& colour) {
  // The unsigned division drops the alpha byte: 0xFF8000FF becomes 0xFF8000. A signed one would
  // round the negative value toward zero and print FF8001.
  return DecimalToHex24(static_cast<std::int32_t>(static_cast<std::uint32_t>(ColorToInt(colour)) / 256u));
}

int LVColTools::HexToDecimal(char ch) {
  if (ch >= '0' && ch <= '9') return ch - '0';
  if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
  if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
  return 15;
}

engine::Color LVColTools::ParseColor32(std::string_view text, int offset) {
  float ch[4];
  if (!ReadPairs(text, offset, 4, ch)) return kNeutralColor;
  return {ch[0], ch[1], ch[2], ch[3]};
}

engine::Color LVColTools::ParseColor24(std::string_view text, int offset) {
  float ch[3];
  if (!ReadPairs(text, offset, 3, ch)) return kNeutralColor;
  return {ch[0], ch[1], ch[2], 1.0f};
}

engine::Color LVColTools::IntToColor(std::int32_t val) {
  // Unsigned, so that the shift by 24 brings in zeros; a negative value would otherwise give a
  // negative red.
  const auto u = static_cast<std::uint32_t>(val);
  return {static_cast<float>(u >> 24) * kByteToUnit, static_cast<float>((u >> 16) & 0xFF) * kByteToUnit,
          static_cast<float>((u >> 8) & 0xFF) * kByteToUnit, static_cast<float>(u & 0xFF) * kByteToUnit};
}
