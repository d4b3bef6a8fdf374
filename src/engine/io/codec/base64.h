#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/codec/result.h"

namespace engine {

using Bytes = std::vector<std::uint8_t>;

// Any thread. Standard alphabet, padded, no line breaks.
std::string Base64Encode(std::span<const std::uint8_t> data);
std::string Base64Encode(std::string_view data);

// Skips ASCII whitespace. A bad length, a stray '=' or a foreign character gives "invalid Base64 text";
// output over CodecLimits::base64_bytes gives "decoded size exceeds limit".
Result<Bytes> Base64Decode(std::string_view text);

}  // namespace engine
