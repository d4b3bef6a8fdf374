/*
 * Packs four 8-bit channels into two bytes by pairing nibbles: opaque red gives b4a4 = 0x0F and
 * r4g4 = 0xF0.
 */
#include "paint/model/Color16_BARG4444.h"

#include "engine/render/texture_format.h"

Color16_BARG4444 Color16_BARG4444::FromColor32(engine::Color32 color) {
  using engine::pixel::ToNibble;
  return {static_cast<std::uint8_t>(ToNibble(color.b) << 4 | ToNibble(color.a)),
          static_cast<std::uint8_t>(ToNibble(color.r) << 4 | ToNibble(color.g))};
}
