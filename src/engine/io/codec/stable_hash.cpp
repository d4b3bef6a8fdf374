/*
 * Mixes in one byte at a time with wrapping unsigned arithmetic; empty text gives -2128831035.
 */
#include "engine/io/codec/stable_hash.h"

namespace engine {

std::int32_t StableHash32(std::string_view utf8) {
  std::uint32_t h = 2166136261u;
  for (const char c : utf8) {
    // Without the unsigned cast, bytes from 0x80 up could sign-extend and change the stored
    // hashes.
    h ^= static_cast<std::uint8_t>(c);
    h *= 16777619u;
  }
  return static_cast<std::int32_t>(h);
}

}  // namespace engine
