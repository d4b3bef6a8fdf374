#pragma once

#include <cstdint>
#include <ctime>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/io/codec/result.h"

namespace engine {

using Bytes = std::vector<std::uint8_t>;

// Any thread. An in-memory zip archive holding one deflated entry (level 0..9, clamped), its name in UTF-8,
// stamped with `modified` (written as local DOS time; the device clock's now when not given). Fails only on a libzip
// error.
Result<Bytes> ZipSingle(std::span<const std::uint8_t> data, std::string_view entry_name, int level,
                        std::optional<std::time_t> modified = std::nullopt);

// The bytes of the first entry with a non-empty name, in central-directory order. Errors: "no entry with a
// name", "zip: <libzip message>" for damage, encryption or a bad CRC, and "decompressed size exceeds limit".
Result<Bytes> ZipFirstEntry(std::span<const std::uint8_t> archive);

}  // namespace engine
