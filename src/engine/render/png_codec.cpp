// PNG side of the image codecs (libpng). Errors from libpng arrive through a longjmp out of its C frames; the only
// objects alive across the setjmp are plain data or vectors owned by the caller's frame.
#include <png.h>

#include <atomic>
#include <csetjmp>
#include <cstring>

#include "engine/core/main_thread.h"
#include "engine/render/image_codec.h"
#include "engine/render/image_side_check.h"

namespace engine {
namespace {

// State that libpng's callbacks reach through one pointer: reading uses data, size and at, writing
// appends to out, and both directions report through error. It serves as error pointer and io
// pointer alike, so it must outlive the libpng handle.
struct PngIo {
  const std::uint8_t* data = nullptr;
  std::size_t size = 0, at = 0;
  std::vector<std::uint8_t>* out = nullptr;
  char error[200] = {};
};

// libpng does not allow an error handler to return, so this one jumps back to the setjmp of the
// running decode or encode. The text is copied into io first, cut to fit, and stays readable after
// the handle is destroyed.
void OnPngError(png_structp png, png_const_charp message) {
  auto* io = static_cast<PngIo*>(png_get_error_ptr(png));
  std::snprintf(io->error, sizeof io->error, "%s", message ? message : "libpng error");
  png_longjmp(png, 1);
}

void OnPngWarning(png_structp, png_const_charp) {}  // warnings never change the outcome

void ReadFromMemory(png_structp png, png_bytep dest, png_size_t length) {
  auto* io = static_cast<PngIo*>(png_get_io_ptr(png));
  // Since at never passes size, the subtraction cannot wrap, whereas at + length could. With size
  // 100 and at 90, a request for 12 bytes fails, and png_error does not return, so the copy below
  // is never reached.
  if (io->size - io->at < length) png_error(png, "truncated data");
  std::memcpy(dest, io->data + io->at, length);
  io->at += length;
}

void WriteToVector(png_structp png, png_bytep src, png_size_t length) {
  auto* io = static_cast<PngIo*>(png_get_io_ptr(png));
  io->out->insert(io->out->end(), src, src + length);
}

// The vector already holds the bytes. A null flush callback would make libpng use its stdio
// default, which takes the io pointer for a FILE.
void FlushNothing(png_structp) {}

// The libpng calls of a decode. Everything that must survive a longjmp lives in *result, *io and *rows, so this frame
// holds nothing that setjmp could clobber. Returns false when libpng raised an error.
bool RunPngDecode(png_structp png, png_infop info, PngIo* io, std::vector<png_bytep>* rows, DecodeResult* result) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_read_fn(png, io, ReadFromMemory);
  png_read_info(png, info);
  const png_uint_32 w = png_get_image_width(png, info), h = png_get_image_height(png, info);
  // Checked before any pixel memory is sized from the header. The return is true because libpng
  // itself did not fail; the caller finds the refusal through result->ok().
  if (w < 1 || h < 1 || w > static_cast<png_uint_32>(kMaxImageSide) || h > static_cast<png_uint_32>(kMaxImageSide)) {
    SetImageSideError(result, "PNG", w, h);
    return true;
  }
  png_set_expand(png);  // palette -> RGB, low-bit grey -> 8 bit, tRNS -> alpha
  png_set_scale_16(png);
  png_set_gray_to_rgb(png);
  // This is the colour type stored in the file, before the expansion requested above. A palette
  // image with tRNS has no alpha bit here yet gains alpha when expanded, hence the separate tRNS
  // test.
  const png_byte color_type = png_get_color_type(png, info);
  if ((color_type & PNG_COLOR_MASK_ALPHA) || png_get_valid(png, info, PNG_INFO_tRNS)) {
    png_set_swap_alpha(png);  // RGBA -> ARGB
  } else {
    png_set_add_alpha(png, 0xFF, PNG_FILLER_BEFORE);  // RGB -> ARGB
  }
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  // The row pointers below are spaced w * 4 bytes apart, so a longer row would run into its
  // neighbour or past the buffer. A width of 100 must give exactly 400.
  if (png_get_rowbytes(png, info) != static_cast<png_size_t>(w) * 4) png_error(png, "unexpected row layout");

  DecodedImage& image = result->image;
  image.width = static_cast<int>(w);
  image.height = static_cast<int>(h);
  image.format = TextureFormat::ARGB32;
  image.pixels.resize(static_cast<std::size_t>(w) * h * 4);
  // The pointers refer into image.pixels, which must not be resized again before the image is
  // read.
  rows->resize(h);
  // The file's top row becomes row h - 1.
  for (png_uint_32 i = 0; i < h; ++i) (*rows)[i] = image.pixels.data() + static_cast<std::size_t>(h - 1 - i) * w * 4;
  png_read_image(png, rows->data());
  // Reads on through the closing chunks, so a file damaged or cut off after its last pixel still
  // fails.
  png_read_end(png, nullptr);
  return true;
}

// Writes rows in file order, top row first, each holding width * channels bytes. Returns false
// when libpng raised an error, in which case io->out may already hold part of a file.
bool RunPngEncode(png_structp png, png_infop info, PngIo* io, const std::vector<png_bytep>* rows, int width, int height,
                  int channels, bool argb, int zlibLevel) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_write_fn(png, io, WriteToVector, FlushNothing);
  png_set_compression_level(png, zlibLevel < 0 ? 0 : zlibLevel > 9 ? 9 : zlibLevel);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               channels == 3 ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  // Applies to the pixel rows only, so it is set after the header is written and before the first
  // row.
  if (argb) png_set_swap_alpha(png);  // stored A,R,G,B -> file R,G,B,A
  png_write_image(png, const_cast<png_bytepp>(rows->data()));
  png_write_end(png, nullptr);
  return true;
}

}  // namespace

namespace {
// Relaxed order is enough, as the count guards no other data.
std::atomic<long> g_mainThreadDecodes{0};
}  // namespace

long MainThreadDecodeCount() { return g_mainThreadDecodes.load(std::memory_order_relaxed); }

void NoteImageDecode() {
  if (IsMainThread()) g_mainThreadDecodes.fetch_add(1, std::memory_order_relaxed);
}

// Gives ARGB32 pixels with the bottom row first, or an error and an empty image. RunPngDecode's
// return value tells of libpng errors, while result.ok() also covers an image size it refused.
DecodeResult DecodePng(std::span<const std::uint8_t> bytes) {
  NoteImageDecode();
  DecodeResult result;
  if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) {
    result.error = "not a PNG file";
    return result;
  }
  PngIo io;
  io.data = bytes.data();
  io.size = bytes.size();
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &io, OnPngError, OnPngWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // A null info stands for either creation having failed; the destroy call accepts a null handle.
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    result.error = "libpng could not start";
    return result;
  }
  std::vector<png_bytep> rows;
  const bool ran = RunPngDecode(png, info, &io, &rows, &result);
  png_destroy_read_struct(&png, &info, nullptr);
  if (!ran) {
    // An error midway leaves the image sized but only partly filled, so the whole result is
    // replaced.
    result = DecodeResult{};
    result.error = std::string("corrupt PNG: ") + (io.error[0] ? io.error : "cannot read");
  } else if (!result.ok()) {
    result.image = DecodedImage{};
  }
  return result;
}

// Expects tightly packed rows, bottom row first, the same order DecodePng produces.
EncodeResult EncodePng(TextureFormat format, const std::uint8_t* pixels, int width, int height, int zlibLevel) {
  EncodeResult result;
  if (!pixels || width < 1 || height < 1) {
    result.error = "nothing to encode";
    return result;
  }
  // RGB24 stays RGB; ARGB32 is reordered by libpng; the rest go through RGBA32.
  std::vector<std::uint8_t> converted;
  const std::uint8_t* src = pixels;
  TextureFormat layout = format;
  if (format == TextureFormat::Alpha8 || format == TextureFormat::RGBA4444) {
    converted.resize(static_cast<std::size_t>(width) * height * 4);
    pixel::Convert(format, pixels, TextureFormat::RGBA32, converted.data(), static_cast<std::size_t>(width) * height);
    src = converted.data();
    layout = TextureFormat::RGBA32;
  }
  const int channels = layout == TextureFormat::RGB24 ? 3 : 4;
  const std::size_t stride = static_cast<std::size_t>(width) * channels;
  std::vector<png_bytep> rows(static_cast<std::size_t>(height));
  // Reverses the order through pointers without moving pixels: with height 3, rows[0] points at
  // stored row 2, the top of the picture.
  for (int i = 0; i < height; ++i)
    rows[static_cast<std::size_t>(i)] = const_cast<png_bytep>(src + static_cast<std::size_t>(height - 1 - i) * stride);

  PngIo io;
  io.out = &result.bytes;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &io, OnPngError, OnPngWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    result.error = "libpng could not start";
    return result;
  }
  const bool ran =
      RunPngEncode(png, info, &io, &rows, width, height, channels, layout == TextureFormat::ARGB32, zlibLevel);
  png_destroy_write_struct(&png, &info);
  if (!ran) {
    // Drops whatever was written before the error, so no partial file is handed out.
    result.bytes.clear();
    result.error = std::string("PNG encode: ") + (io.error[0] ? io.error : "failed");
  }
  return result;
}

// Takes the size from the leading bytes without decompressing anything, so success does not mean
// that the image will decode.
ImageSizeResult ReadImageSize(std::span<const std::uint8_t> bytes) {
  ImageSizeResult r;
  if (bytes.size() >= 8 && png_sig_cmp(bytes.data(), 0, 8) == 0) {
    // The signature is followed by the IHDR chunk: length, type, then width and height big-endian.
    if (bytes.size() < 24 || std::memcmp(bytes.data() + 12, "IHDR", 4) != 0) {
      r.error = "corrupt PNG: no image header";
      return r;
    }
    const auto be32 = [&](std::size_t at) {
      return (std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16) |
             (std::uint32_t{bytes[at + 2]} << 8) | std::uint32_t{bytes[at + 3]};
    };
    const std::uint32_t w = be32(16), h = be32(20);
    if (w < 1 || h < 1 || w > static_cast<std::uint32_t>(kMaxImageSide) ||
        h > static_cast<std::uint32_t>(kMaxImageSide)) {
      // A temporary result, used only to get the same wording for a bad size as the decoders give.
      DecodeResult sides;
      SetImageSideError(&sides, "PNG", w, h);
      r.error = sides.error;
      return r;
    }
    r.width = static_cast<int>(w);
    r.height = static_cast<int>(h);
    return r;
  }
  if (bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF) return ReadJpegSize(bytes);
  r.error = bytes.empty() ? "no image data" : "not a PNG or JPEG image";
  return r;
}

// Picks the decoder by the leading bytes alone. Each length test comes first, so short input is
// never read past its end.
DecodeResult DecodeImage(std::span<const std::uint8_t> bytes) {
  if (bytes.size() >= 8 && png_sig_cmp(bytes.data(), 0, 8) == 0) return DecodePng(bytes);
  if (bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF) return DecodeJpeg(bytes);
  DecodeResult r;
  r.error = bytes.empty() ? "no image data" : "not a PNG or JPEG image";
  return r;
}

}  // namespace engine
