/*
 * Encodes one alpha map as a PNG in a chosen pixel layout. EncodeLineArtPng checks the size, then
 * leaves the palette form to EncodeAlphaPalettePng and RGBA to the engine's encoder, and writes
 * grey+alpha itself through libpng. Append collects libpng's output in a vector.
 */
#include "paint/authoring/LineArtPng.h"

#include <png.h>

#include <csetjmp>

#include "engine/render/image_codec.h"
#include "paint/authoring/PalettePng.h"

namespace {

// libpng hands the output over in pieces; the io pointer is the vector given to png_set_write_fn.
void Append(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}
void NoFlush(png_structp) {}

// libpng's calls; the rows live in the caller's frame, so nothing here is clobbered by the longjmp.
bool WriteGreyAlpha(png_structp png, png_infop info, std::vector<std::uint8_t>* out,
                    const std::vector<std::uint8_t>* rows, int width, int height) {
  // libpng reports an error by jumping back here, which turns it into a false result; the caller
  // still frees the structs.
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_write_fn(png, out, Append, NoFlush);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_GRAY_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
  png_write_info(png, info);
  const std::size_t stride = static_cast<std::size_t>(width) * 2;
  // Grid row 0 is the bottom, while PNG starts at the top: a height of 3 writes rows 2, 1, 0.
  for (int y = height - 1; y >= 0; --y) {
    png_write_row(png, const_cast<png_bytep>(rows->data() + static_cast<std::size_t>(y) * stride));
  }
  png_write_end(png, nullptr);
  return true;
}

}  // namespace

const char* LineArtFormName(LineArtForm form) {
  switch (form) {
    case LineArtForm::Palette: return "palette";
    case LineArtForm::GreyAlpha: return "grey+alpha";
    case LineArtForm::Rgba: return "RGBA";
  }
  // Reached only by a value that is none of the enumerators.
  return "?";
}

std::vector<std::uint8_t> EncodeLineArtPng(std::span<const std::uint8_t> alpha, int width, int height, LineArtForm form,
                                           std::string& error) {
  // The signs are tested first, so the casts cannot turn a negative size into a huge one; the cast
  // also makes the product size_t rather than int.
  if (width <= 0 || height <= 0 || alpha.size() != static_cast<std::size_t>(width) * height) {
    error = "line art PNG: pixels do not fill the size";
    return {};
  }
  if (form == LineArtForm::Palette) return EncodeAlphaPalettePng(alpha, width, height, error);
  const std::size_t n = alpha.size();
  if (form == LineArtForm::Rgba) {
    std::vector<std::uint8_t> argb(n * 4, 0);
    // Alpha is the first of the four ARGB32 bytes, so pixel 3 sets byte 12; the colour bytes stay
    // 0, which is black.
    for (std::size_t i = 0; i < n; ++i) argb[4 * i] = alpha[i];
    auto encoded = engine::EncodePng(engine::TextureFormat::ARGB32, argb.data(), width, height, 6);
    if (!encoded.ok()) error = "line art PNG: " + encoded.error;
    return std::move(encoded.bytes);
  }
  std::vector<std::uint8_t> rows(n * 2, 0);
  // Grey comes first and stays 0; alpha is the second byte, so pixel 3 sets byte 7.
  for (std::size_t i = 0; i < n; ++i) rows[2 * i + 1] = alpha[i];
  std::vector<std::uint8_t> out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  const bool written = png && info && WriteGreyAlpha(png, info, &out, &rows, width, height);
  // Runs on success and failure alike; libpng accepts null structs here, so a failed creation
  // needs no branch of its own.
  png_destroy_write_struct(&png, &info);
  if (!written) {
    error = "line art PNG: libpng failed";
    return {};
  }
  return out;
}
