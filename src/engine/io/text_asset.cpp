/*
 * Turns an asset's stored bytes into text, decoding afresh each call.
 */
#include "engine/io/text_asset.h"

#include "engine/io/codec/utf8.h"

namespace engine {

std::string TextAsset::text() const { return DecodeUtf8(std::span<const std::uint8_t>(bytes_)); }

}  // namespace engine
