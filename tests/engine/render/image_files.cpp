/*
 * Encodes raw pixel rows into complete PNG or JPEG files held in memory, driving libpng and
 * libjpeg directly. Both functions take tightly packed rows, point the library at them without
 * copying, and return the finished bytes by value.
 */
#include "image_files.h"

#include <png.h>

#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

namespace testimg {

std::vector<std::uint8_t> WritePng(const PngSpec& picture) {
  std::vector<std::uint8_t> out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng hands &out back through png_get_io_ptr, so the file grows in the vector chunk by chunk.
  png_set_write_fn(
      png, &out,
      [](png_structp p, png_bytep data, png_size_t n) {
        auto* v = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(p));
        v->insert(v->end(), data, data + n);
      },
      nullptr);
  png_set_IHDR(png, info, picture.width, picture.height, picture.bitDepth, picture.colorType,
               picture.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  std::vector<png_color> palette;
  // The bound skips an incomplete last triple: 7 bytes give two colours, from i = 0 and i = 3.
  for (std::size_t i = 0; i + 2 < picture.palette.size(); i += 3)
    palette.push_back({picture.palette[i], picture.palette[i + 1], picture.palette[i + 2]});
  if (!palette.empty()) png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
  if (!picture.trns.empty())
    png_set_tRNS(png, info, const_cast<png_bytep>(picture.trns.data()), static_cast<int>(picture.trns.size()), nullptr);
  png_write_info(png, info);
  // The row length comes from the data, not from the colour type, so height must not be 0 and rows
  // must hold whole rows: 16 bytes at height 2 give 8 per row.
  const std::size_t stride = picture.rows.size() / picture.height;
  std::vector<png_bytep> rows;
  for (int y = 0; y < picture.height; ++y) rows.push_back(const_cast<png_bytep>(picture.rows.data() + y * stride));
  // Adam7 goes over the picture several times, which is why pointers to all rows are gathered
  // first.
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

std::vector<std::uint8_t> WriteJpeg(int width, int height, int components, const std::vector<std::uint8_t>& rows,
                                    int quality) {
  jpeg_compress_struct cinfo;
  jpeg_error_mgr err;
  cinfo.err = jpeg_std_error(&err);
  jpeg_create_compress(&cinfo);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&cinfo, &buffer, &size);
  cinfo.image_width = width;
  cinfo.image_height = height;
  cinfo.input_components = components;
  // Must be set before jpeg_set_defaults, which picks the file's colour space from it.
  cinfo.in_color_space = components == 1 ? JCS_GRAYSCALE : components == 3 ? JCS_RGB : JCS_CMYK;
  jpeg_set_defaults(&cinfo);
  if (components == 4) cinfo.write_Adobe_marker = TRUE;
  jpeg_set_quality(&cinfo, quality, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  while (cinfo.next_scanline < cinfo.image_height) {
    // jpeg_write_scanlines advances next_scanline, which also ends the loop. At width 4 with 3
    // components, row 2 starts at byte 24.
    JSAMPROW row = const_cast<JSAMPROW>(rows.data() + cinfo.next_scanline * width * components);
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  // size is final once jpeg_finish_compress has run. The buffer belongs to the caller, not to
  // cinfo, so it is copied and then freed here.
  std::vector<std::uint8_t> out(buffer, buffer + size);
  std::free(buffer);
  return out;
}

}  // namespace testimg
