#pragma once

#include <cstdint>

#include "engine/render/color.h"

// The two-byte pixel of the 16-bit paint texture, stored as byte 2i = b4a4 and byte 2i + 1 = r4g4: the
// little-endian layout of R<<12 | G<<8 | B<<4 | A that RGBA4444 expects. The special mask uses the four nibbles as
// independent flags and levels.
struct Color16_BARG4444 {
  std::uint8_t b4a4 = 0;  // blue in the high nibble, alpha in the low
  std::uint8_t r4g4 = 0;  // red in the high nibble, green in the low

  // Each channel becomes trunc(c / 255 * 15) in single precision: 255 -> 15, 254 -> 14, 16 -> 0.
  static Color16_BARG4444 FromColor32(engine::Color32 color);
  friend constexpr bool operator==(Color16_BARG4444, Color16_BARG4444) = default;
};
