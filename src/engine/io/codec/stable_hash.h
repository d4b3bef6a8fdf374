#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

// Any thread. The stable 32-bit hash: FNV-1a over the UTF-8 bytes, read as a signed int. The same on every
// machine and run, so it may be stored.
std::int32_t StableHash32(std::string_view utf8);

}  // namespace engine
