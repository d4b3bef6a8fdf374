// JPEG side of the image codecs (libjpeg-turbo). libjpeg reports errors through error_exit, which must not return:
// it longjmps back to the setjmp in the calling function; only plain data and caller-owned vectors live across it.
#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <jpeglib.h>  // needs <cstdio> first

#include "engine/render/image_codec.h"
#include "engine/render/image_side_check.h"

namespace engine {
namespace {

// The callbacks cast cinfo->err back to this struct, which works only while mgr stays the first
// member. message starts out empty and holds the text that the callers append to their error.
struct JpegErrors {
  jpeg_error_mgr mgr;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX] = {};
  bool warned = false;
};

// The text is formatted before the jump because the callers destroy cinfo soon after it. The value
// 1 makes setjmp return nonzero, so the Run function that set it returns false.
void OnJpegError(j_common_ptr cinfo) {
  auto* err = reinterpret_cast<JpegErrors*>(cinfo->err);
  (*cinfo->err->format_message)(cinfo, err->message);
  std::longjmp(err->jump, 1);
}

// Warnings (level -1) mean damaged data, such as a premature end: the decode fails rather than show grey rows.
void OnJpegMessage(j_common_ptr cinfo, int level) {
  auto* err = reinterpret_cast<JpegErrors*>(cinfo->err);
  // Only the first warning is kept, so follow-up warnings don't overwrite the message nearest the
  // cause. Levels of 0 and above are trace output and are dropped. libjpeg carries on after a
  // warning; DecodeJpeg looks at warned once the decode is over.
  if (level < 0 && !err->warned) {
    err->warned = true;
    (*cinfo->err->format_message)(cinfo, err->message);
  }
}

// Each output channel is (255 - ink) * (255 - black) / 255, with 127 added to round to nearest.
// For c = 255 and k = 128 that is (32640 + 127) / 255 = 128. The largest case, 255 * 255, gives
// 255, so the narrowing cast loses nothing.
void CmykToRgb(const std::uint8_t* cmyk, std::uint8_t* rgb, int width, bool inverted) {
  for (int x = 0; x < width; ++x, cmyk += 4, rgb += 3) {
    // Adobe writers store inverted CMYK, so the stored byte already is 255 - ink.
    const unsigned c = inverted ? cmyk[0] : 255u - cmyk[0], m = inverted ? cmyk[1] : 255u - cmyk[1];
    const unsigned y = inverted ? cmyk[2] : 255u - cmyk[2], k = inverted ? cmyk[3] : 255u - cmyk[3];
    rgb[0] = static_cast<std::uint8_t>((c * k + 127) / 255);
    rgb[1] = static_cast<std::uint8_t>((m * k + 127) / 255);
    rgb[2] = static_cast<std::uint8_t>((y * k + 127) / 255);
  }
}

// The libjpeg calls of a decode; what must survive a longjmp lives behind the pointers. False when libjpeg raised an
// error (the message is in err->message).
bool RunJpegDecode(jpeg_decompress_struct* cinfo, JpegErrors* err, std::span<const std::uint8_t> bytes,
                   std::vector<std::uint8_t>* cmyk_row, DecodeResult* result) {
  // This has to come before jpeg_create_decompress, which can itself raise an error and would
  // otherwise jump to an unset buffer.
  if (setjmp(err->jump)) return false;
  jpeg_create_decompress(cinfo);
  jpeg_mem_src(cinfo, bytes.data(), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(cinfo, TRUE);
  const JDIMENSION w = cinfo->image_width, h = cinfo->image_height;
  // Checked between the header and jpeg_start_decompress, so an oversized image is refused before
  // its pixels are allocated. It returns true because libjpeg raised nothing: the reason is in
  // result, not in err->message.
  if (w < 1 || h < 1 || w > static_cast<JDIMENSION>(kMaxImageSide) || h > static_cast<JDIMENSION>(kMaxImageSide)) {
    SetImageSideError(result, "JPEG", w, h);
    return true;
  }
  // libjpeg turns YCCK into CMYK but has no conversion from CMYK to RGB, so four-channel files
  // come out as CMYK and CmykToRgb finishes the job.
  const bool cmyk = cinfo->jpeg_color_space == JCS_CMYK || cinfo->jpeg_color_space == JCS_YCCK;
  cinfo->out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
  cinfo->dct_method = JDCT_ISLOW;
  jpeg_start_decompress(cinfo);
  // The row buffers are sized for exactly 3 or 4 bytes per pixel; any other count would make
  // libjpeg write past them or leave gaps.
  if (cinfo->output_components != (cmyk ? 4 : 3)) {
    std::snprintf(err->message, sizeof err->message, "unexpected %d components", cinfo->output_components);
    return false;
  }
  DecodedImage& image = result->image;
  image.width = static_cast<int>(w);
  image.height = static_cast<int>(h);
  image.format = TextureFormat::RGB24;
  // The cast comes first so that the product is computed in size_t and not in 32 bits. Rows are
  // packed without padding.
  image.pixels.resize(static_cast<std::size_t>(w) * h * 3);
  if (cmyk) cmyk_row->resize(static_cast<std::size_t>(w) * 4);
  // jpeg_read_scanlines advances output_scanline, so dest is worked out before the read. With h =
  // 4, scanline 0 goes to row 3 and scanline 3 to row 0.
  while (cinfo->output_scanline < h) {
    // The file's top row is row h - 1.
    std::uint8_t* dest = image.pixels.data() + static_cast<std::size_t>(h - 1 - cinfo->output_scanline) * w * 3;
    JSAMPROW row = cmyk ? cmyk_row->data() : dest;
    // A read that yields no row leaves output_scanline where it was, so without this exit the loop
    // would never end.
    if (jpeg_read_scanlines(cinfo, &row, 1) != 1) {
      std::snprintf(err->message, sizeof err->message, "no scanline %u", cinfo->output_scanline);
      return false;
    }
    if (cmyk) CmykToRgb(cmyk_row->data(), dest, static_cast<int>(w), cinfo->saw_Adobe_marker);
  }
  jpeg_finish_decompress(cinfo);
  return true;
}

// Stops after the header, so no pixel is decoded. Dimensions are stored unchecked; ReadJpegSize
// applies the limits.
bool RunJpegHeader(jpeg_decompress_struct* cinfo, JpegErrors* err, std::span<const std::uint8_t> bytes,
                   ImageSizeResult* result) {
  if (setjmp(err->jump)) return false;
  jpeg_create_decompress(cinfo);
  jpeg_mem_src(cinfo, bytes.data(), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(cinfo, TRUE);
  // The clamp to 2^30 keeps the unsigned dimension positive when it becomes an int.
  result->width = static_cast<int>(std::min<JDIMENSION>(cinfo->image_width, 1u << 30));
  result->height = static_cast<int>(std::min<JDIMENSION>(cinfo->image_height, 1u << 30));
  return true;
}

// Owned by EncodeJpeg because jpeg_mem_dest keeps pointers to both fields. Starting from null and
// 0 makes libjpeg allocate the buffer; the final address and size are stored by
// jpeg_finish_compress.
struct JpegOut {
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
};

bool RunJpegEncode(jpeg_compress_struct* cinfo, JpegErrors* err, JpegOut* out, TextureFormat format,
                   const std::uint8_t* pixels, int width, int height, int quality, std::vector<std::uint8_t>* rgb_row) {
  if (setjmp(err->jump)) return false;
  jpeg_create_compress(cinfo);
  jpeg_mem_dest(cinfo, &out->buffer, &out->size);
  cinfo->image_width = static_cast<JDIMENSION>(width);
  cinfo->image_height = static_cast<JDIMENSION>(height);
  cinfo->input_components = 3;
  cinfo->in_color_space = JCS_RGB;
  // Needs in_color_space set beforehand, and overwrites quality and sampling, so those are set
  // after it.
  jpeg_set_defaults(cinfo);
  jpeg_set_quality(cinfo, quality < 1 ? 1 : quality > 100 ? 100 : quality, TRUE);
  cinfo->dct_method = JDCT_ISLOW;
  // Component 0 is luma. At 2 x 2 against the 1 x 1 of the chroma components, each chroma sample
  // covers four pixels.
  cinfo->comp_info[0].h_samp_factor = 2;  // 4:2:0
  cinfo->comp_info[0].v_samp_factor = 2;
  jpeg_start_compress(cinfo, TRUE);
  const std::size_t stride = static_cast<std::size_t>(width) * pixel::BytesPerPixel(format);
  while (cinfo->next_scanline < cinfo->image_height) {
    // Source rows run bottom to top while JPEG wants the top first: with height 4, scanline 0
    // reads row 3.
    const int y = height - 1 - static_cast<int>(cinfo->next_scanline);
    pixel::Convert(format, pixels + static_cast<std::size_t>(y) * stride, TextureFormat::RGB24, rgb_row->data(),
                   static_cast<std::size_t>(width));
    JSAMPROW row = rgb_row->data();
    jpeg_write_scanlines(cinfo, &row, 1);
  }
  jpeg_finish_compress(cinfo);
  return true;
}

// Looks for the start-of-image marker FF D8 and the FF that opens the next marker, so other
// formats get a plain error without starting libjpeg.
bool HasJpegSignature(std::span<const std::uint8_t> bytes) {
  return bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

// Errors leave through the handler's jump and warnings are counted, alike for the decoder, the size reader and
// the encoder.
template <class Info>
void UseJpegErrors(Info* cinfo, JpegErrors* err) {
  // jpeg_std_error fills the whole table with defaults, so the two overrides must follow it. All
  // of this must precede jpeg_create_*, which already reports through err.
  cinfo->err = jpeg_std_error(&err->mgr);
  err->mgr.error_exit = OnJpegError;
  err->mgr.emit_message = OnJpegMessage;
}

}  // namespace

DecodeResult DecodeJpeg(std::span<const std::uint8_t> bytes) {
  NoteImageDecode();
  DecodeResult result;
  if (!HasJpegSignature(bytes)) {
    result.error = "not a JPEG file";
    return result;
  }
  jpeg_decompress_struct cinfo;
  JpegErrors err;
  UseJpegErrors(&cinfo, &err);
  std::vector<std::uint8_t> cmyk_row;
  const bool ran = RunJpegDecode(&cinfo, &err, bytes, &cmyk_row, &result);
  // Reached on success, on a refused size and after a jump alike, so libjpeg's memory is released
  // on each path.
  jpeg_destroy_decompress(&cinfo);
  // A fresh result discards whatever rows were written before the error or warning.
  if (!ran || err.warned) {
    result = DecodeResult{};
    result.error = std::string("corrupt JPEG: ") + err.message;
  } else if (!result.ok()) {
    result.image = DecodedImage{};
  }
  return result;
}

ImageSizeResult ReadJpegSize(std::span<const std::uint8_t> bytes) {
  ImageSizeResult result;
  if (!HasJpegSignature(bytes)) {
    result.error = "not a JPEG file";
    return result;
  }
  jpeg_decompress_struct cinfo;
  JpegErrors err;
  UseJpegErrors(&cinfo, &err);
  const bool ran = RunJpegHeader(&cinfo, &err, bytes, &result);
  jpeg_destroy_decompress(&cinfo);
  // Only errors count here, not err.warned, so a damaged file may report a size and still fail in
  // DecodeJpeg.
  if (!ran) return ImageSizeResult{0, 0, std::string("corrupt JPEG: ") + err.message};
  const int w = result.width, h = result.height;
  if (w < 1 || h < 1 || w > kMaxImageSide || h > kMaxImageSide) {
    // A throwaway DecodeResult lets both functions word the size error through SetImageSideError.
    DecodeResult sides;
    SetImageSideError(&sides, "JPEG", static_cast<std::uint32_t>(w), static_cast<std::uint32_t>(h));
    return ImageSizeResult{0, 0, sides.error};
  }
  return result;
}

EncodeResult EncodeJpeg(TextureFormat format, const std::uint8_t* pixels, int width, int height, int quality) {
  EncodeResult result;
  if (!pixels || width < 1 || height < 1) {
    result.error = "nothing to encode";
    return result;
  }
  jpeg_compress_struct cinfo;
  JpegErrors err;
  UseJpegErrors(&cinfo, &err);
  JpegOut out;
  std::vector<std::uint8_t> rgb_row(static_cast<std::size_t>(width) * 3);
  const bool ran = RunJpegEncode(&cinfo, &err, &out, format, pixels, width, height, quality, &rgb_row);
  jpeg_destroy_compress(&cinfo);
  if (ran) {
    // Copied before the free below; the buffer comes from malloc inside libjpeg, hence std::free.
    result.bytes.assign(out.buffer, out.buffer + out.size);
  } else {
    result.error = std::string("JPEG encode: ") + err.message;
  }
  std::free(out.buffer);
  return result;
}

}  // namespace engine
