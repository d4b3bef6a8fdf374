#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/render/texture_format.h"

namespace engine {

// Pure, re-entrant image codecs (libpng, libjpeg-turbo); any thread.
//
// Rows are bottom-up on both sides: the file's top row becomes row h - 1 (decoders hand libpng/libjpeg reversed row
// pointers, so there is no flip pass), and encoders write row h - 1 first.

// Largest side an image may have; also the largest texture side.
inline constexpr int kMaxImageSide = 8192;

struct DecodedImage {
  std::vector<std::uint8_t> pixels;  // level 0 in `format`, bottom row first
  int width = 0, height = 0;
  TextureFormat format = TextureFormat::ARGB32;
};

struct DecodeResult {
  DecodedImage image;
  std::string error;  // empty on success
  bool ok() const { return error.empty(); }
};

struct ImageSizeResult {
  int width = 0, height = 0;
  std::string error;  // empty when the header was read
  bool ok() const { return error.empty(); }
};

struct EncodeResult {
  std::vector<std::uint8_t> bytes;
  std::string error;
  bool ok() const { return error.empty(); }
};

// PNG by its signature, JPEG by FF D8 FF. Any PNG becomes ARGB32 (palette and tRNS to alpha, grey to RGB, 16-bit
// scaled, interlace; no gamma); JPEG becomes RGB24 (grey and CMYK converted, integer slow DCT so every machine gives
// the same bytes, EXIF orientation ignored). Sides 1..8192 are checked before any pixel buffer is allocated.
// Truncated or corrupt data fails with a reason.
DecodeResult DecodeImage(std::span<const std::uint8_t> bytes);
DecodeResult DecodePng(std::span<const std::uint8_t> bytes);
DecodeResult DecodeJpeg(std::span<const std::uint8_t> bytes);
// Only the alpha of every pixel (bottom row first), the same bytes as the alpha of DecodeImage's pixels. The usual
// forms of line art (8-bit palette, grey+alpha, RGBA, or no alpha at all; not interlaced) are read row by row from
// libpng without expanding them to ARGB32; any other image goes through DecodeImage. `pixels` holds one byte a pixel
// and `format` is Alpha8.
DecodeResult DecodeImageAlpha(std::span<const std::uint8_t> bytes);
// The sides an image declares, read from its header alone (no pixel is decoded, nothing is allocated for them), so a
// caller can refuse an image that would not fit its memory before decoding it.
// How many PNG or JPEG decodes (whole or alpha only) have run on the main thread since start: a scrolled list
// must decode on workers, so its benchmark reads this before and after a fling.
long MainThreadDecodeCount();
// Counts one decode when the caller is the main thread (the decoders call it).
void NoteImageDecode();
ImageSizeResult ReadImageSize(std::span<const std::uint8_t> bytes);
ImageSizeResult ReadJpegSize(std::span<const std::uint8_t> bytes);

// 8-bit RGBA (RGB for RGB24) with only IHDR, IDAT and IEND, so equal pixels give equal bytes.
EncodeResult EncodePng(TextureFormat format, const std::uint8_t* pixels, int width, int height, int zlibLevel);
// RGB, baseline, 4:2:0 chroma.
EncodeResult EncodeJpeg(TextureFormat format, const std::uint8_t* pixels, int width, int height, int quality);

}  // namespace engine
