#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/io/codec/result.h"

namespace engine {

using Bytes = std::vector<std::uint8_t>;

// Any thread. One gzip member with mtime 0; the app's callers use level 3. Levels outside 0..9 are clamped.
Bytes Gzip(std::span<const std::uint8_t> data, int level);

// Decodes one or more concatenated gzip members. Errors: "invalid gzip data", "truncated gzip data",
// "decompressed size exceeds limit" (max_bytes, by default CodecLimits::inflated_bytes).
Result<Bytes> Gunzip(std::span<const std::uint8_t> data);
Result<Bytes> Gunzip(std::span<const std::uint8_t> data, std::size_t max_bytes);

}  // namespace engine
