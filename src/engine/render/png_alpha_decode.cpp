// The alpha-only road of the image codecs: line art needs one byte a pixel, and expanding a palette or grey+alpha
// image to ARGB32 first (then throwing three bytes of four away) cost more than inflating it. A well-formed file of
// the usual forms takes the streamed road (png_alpha_stream.cpp); every other PNG comes here, where libpng inflates,
// unfilters and checks every chunk and only the expansion is done here, per row, with libpng's own rules (a palette
// entry without tRNS is opaque, an image without alpha is opaque).
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>

#include "engine/render/image_codec.h"
#include "engine/render/image_side_check.h"
#include "engine/render/png_alpha_decode.h"

namespace engine {
namespace {

struct AlphaIo {
  const std::uint8_t* data = nullptr;
  std::size_t size = 0, at = 0;
  char error[200] = {};
};

void OnError(png_structp png, png_const_charp message) {
  auto* io = static_cast<AlphaIo*>(png_get_error_ptr(png));
  std::snprintf(io->error, sizeof io->error, "%s", message ? message : "libpng error");
  png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

void ReadFromMemory(png_structp png, png_bytep dest, png_size_t length) {
  auto* io = static_cast<AlphaIo*>(png_get_io_ptr(png));
  if (io->size - io->at < length) png_error(png, "truncated data");
  std::memcpy(dest, io->data + io->at, length);
  io->at += length;
}

enum class Form { Unsupported, Palette, GreyAlpha, Rgba, Opaque };

// Everything that must survive a longjmp lives in *io, *row and *result; this frame holds nothing setjmp could
// clobber. Returns false when libpng raised an error; sets *form Unsupported (and reads no pixel) for the forms left
// to the full decoder.
bool RunAlphaDecode(png_structp png, png_infop info, AlphaIo* io, std::vector<std::uint8_t>* row, Form* form,
                    DecodeResult* result) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_read_fn(png, io, ReadFromMemory);
  png_read_info(png, info);
  const png_uint_32 w = png_get_image_width(png, info), h = png_get_image_height(png, info);
  if (w < 1 || h < 1 || w > static_cast<png_uint_32>(kMaxImageSide) || h > static_cast<png_uint_32>(kMaxImageSide)) {
    SetImageSideError(result, "PNG", w, h);
    return true;
  }
  const int depth = png_get_bit_depth(png, info);
  const int type = png_get_color_type(png, info);
  const bool trns = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
  *form = Form::Unsupported;
  if (depth == 8 && png_get_interlace_type(png, info) == PNG_INTERLACE_NONE) {
    if (type == PNG_COLOR_TYPE_PALETTE) *form = Form::Palette;
    if (type == PNG_COLOR_TYPE_GRAY_ALPHA) *form = Form::GreyAlpha;
    if (type == PNG_COLOR_TYPE_RGB_ALPHA) *form = Form::Rgba;
    if ((type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_RGB) && !trns) *form = Form::Opaque;
  }
  if (*form == Form::Unsupported) return true;

  std::uint8_t table[256];
  std::memset(table, 0xFF, sizeof table);
  if (*form == Form::Palette && trns) {
    png_bytep alpha = nullptr;
    int count = 0;
    png_get_tRNS(png, info, &alpha, &count, nullptr);
    for (int i = 0; i < count && i < 256 && alpha; ++i) table[i] = alpha[i];
  }
  png_read_update_info(png, info);
  const png_size_t rowBytes = png_get_rowbytes(png, info);
  const std::size_t channels = *form == Form::Palette ? 1 : *form == Form::GreyAlpha ? 2 : *form == Form::Rgba ? 4 : 0;
  if (channels != 0 && rowBytes != static_cast<png_size_t>(w) * channels) png_error(png, "unexpected row layout");
  row->resize(rowBytes);

  DecodedImage& image = result->image;
  image.width = static_cast<int>(w);
  image.height = static_cast<int>(h);
  image.format = TextureFormat::Alpha8;
  image.pixels.resize(static_cast<std::size_t>(w) * h);
  for (png_uint_32 y = 0; y < h; ++y) {
    // The file's top row becomes row h - 1.
    std::uint8_t* out = image.pixels.data() + static_cast<std::size_t>(h - 1 - y) * w;
    png_read_row(png, row->data(), nullptr);
    const std::uint8_t* in = row->data();
    switch (*form) {
      case Form::Palette:
        for (png_uint_32 x = 0; x < w; ++x) out[x] = table[in[x]];
        break;
      case Form::GreyAlpha:
        for (png_uint_32 x = 0; x < w; ++x) out[x] = in[2 * x + 1];
        break;
      case Form::Rgba:
        for (png_uint_32 x = 0; x < w; ++x) out[x] = in[4 * x + 3];
        break;
      default: std::memset(out, 0xFF, w); break;
    }
  }
  png_read_end(png, nullptr);
  return true;
}

DecodeResult AlphaOfFullDecode(std::span<const std::uint8_t> bytes) {
  DecodeResult full = DecodeImage(bytes);
  if (!full.ok()) return full;
  DecodeResult out;
  out.image.width = full.image.width;
  out.image.height = full.image.height;
  out.image.format = TextureFormat::Alpha8;
  const std::size_t n = static_cast<std::size_t>(full.image.width) * full.image.height;
  out.image.pixels.resize(n);
  const int bpp = pixel::BytesPerPixel(full.image.format);
  const std::uint8_t* src = full.image.pixels.data();
  for (std::size_t i = 0; i < n; ++i) out.image.pixels[i] = pixel::Read(full.image.format, src + bpp * i).a;
  return out;
}

}  // namespace

DecodeResult DecodeImageAlpha(std::span<const std::uint8_t> bytes) {
  NoteImageDecode();
  if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) return AlphaOfFullDecode(bytes);
  if (auto fast = DecodePngAlphaStreamed(bytes)) return std::move(*fast);
  return DecodePngAlphaThroughLibpng(bytes);
}

DecodeResult DecodePngAlphaThroughLibpng(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) return AlphaOfFullDecode(bytes);
  DecodeResult result;
  AlphaIo io;
  io.data = bytes.data();
  io.size = bytes.size();
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &io, OnError, OnWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    result.error = "libpng could not start";
    return result;
  }
  std::vector<std::uint8_t> row;
  Form form = Form::Unsupported;
  const bool ran = RunAlphaDecode(png, info, &io, &row, &form, &result);
  png_destroy_read_struct(&png, &info, nullptr);
  if (!ran) {
    result = DecodeResult{};
    result.error = std::string("corrupt PNG: ") + (io.error[0] ? io.error : "cannot read");
    return result;
  }
  if (!result.ok()) {
    result.image = DecodedImage{};
    return result;
  }
  if (form == Form::Unsupported) return AlphaOfFullDecode(bytes);
  return result;
}

}  // namespace engine
