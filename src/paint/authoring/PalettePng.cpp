/*
 * Encodes an alpha map as a palette PNG in memory. After the size check it sets up libpng with a
 * vector as its output, writes the header with its two tables and then the rows. Failures return
 * an empty vector and set the error text.
 */
#include "paint/authoring/PalettePng.h"

#include <png.h>

#include <csetjmp>

namespace {
// The highest of zlib's usual levels: slower to write, for smaller output.
constexpr int kZlibLevel = 9;

void Append(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}
void NoFlush(png_structp) {}
}  // namespace

std::vector<std::uint8_t> EncodeAlphaPalettePng(std::span<const std::uint8_t> alpha, int width, int height,
                                                std::string& error) {
  std::vector<std::uint8_t> out;
  if (width <= 0 || height <= 0 || alpha.size() != static_cast<std::size_t>(width) * height) {
    error = "palette PNG: pixels do not fill the size";
    return out;
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info) {
    png_destroy_write_struct(&png, &info);
    error = "palette PNG: out of memory";
    return out;
  }
  // Errors in the calls below land here. png and info must not be reassigned after this point, as
  // locals changed between setjmp and longjmp lose their defined value.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    error = "palette PNG: libpng failed";
    // Drops whatever part of the PNG had already reached out.
    return {};
  }
  png_set_write_fn(png, &out, Append, NoFlush);
  png_set_compression_level(png, kZlibLevel);
  // The samples are indexes, not intensities, so differences between neighbours seldom help
  // compression.
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_PALETTE,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
  png_color palette[256] = {};
  png_byte trans[256];
  // Index and alpha are equal: a pixel of 128 selects entry 128, black with alpha 128.
  for (int a = 0; a < 256; ++a) trans[a] = static_cast<png_byte>(a);
  png_set_PLTE(png, info, palette, 256);
  png_set_tRNS(png, info, trans, 256, nullptr);
  // Writes the chunks ahead of the pixels, so both tables must be set before it.
  png_write_info(png, info);
  for (int y = height - 1; y >= 0; --y) {
    // One byte a pixel lets the caller's rows be passed directly, without a copy; the cast only
    // satisfies libpng's signature.
    png_write_row(png, const_cast<png_bytep>(alpha.data() + static_cast<std::size_t>(y) * width));
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}
