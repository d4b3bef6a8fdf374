#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "engine/render/image_codec.h"

namespace engine {

// The two roads behind DecodeImageAlpha for a PNG (bytes that begin with the PNG signature); both give the same bytes
// as the alpha of DecodePng's pixels, bottom row first, in Alpha8.

// libpng inflates, unfilters and checks every chunk; only the expansion to one byte a pixel is ours. Reads the usual
// forms of line art row by row and sends any other image through DecodeImage. Its errors are the failures callers
// see for every damaged file.
DecodeResult DecodePngAlphaThroughLibpng(std::span<const std::uint8_t> bytes);

// The fast road for a well-formed 8-bit, not interlaced palette, grey+alpha or RGBA PNG: chunks walked and their CRCs
// checked here, the image data inflated by ISA-L a band of rows at a time, and only the alpha lane of each row
// unfiltered (PNG's filters work byte by byte within each channel, so the other channels are never needed). Returns
// nothing for any image it does not take, damaged or merely unusual, so the caller can send it down the libpng road,
// whose verdict stays the one that counts.
std::optional<DecodeResult> DecodePngAlphaStreamed(std::span<const std::uint8_t> bytes);

}  // namespace engine
