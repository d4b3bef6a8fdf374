/*
 * Combines, loads and saves bitmaps whose pixels are four bytes, red, green, blue and alpha, with
 * the top row first. ReadPng converts the decoder's layout to this one, Over works on it in place,
 * and WritePng passes it on unchanged.
 */
#include "bitmap.h"

#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/render/image_codec.h"
#include "engine/render/png_file.h"

namespace ui_atlas {

void Over(const Bitmap& top, Bitmap* bottom) {
  // Both images are aligned at their first pixel, and only the area they share is changed.
  for (int y = 0; y < bottom->height && y < top.height; ++y) {
    for (int x = 0; x < bottom->width && x < top.width; ++x) {
      const std::uint8_t* s = top.At(x, y);
      std::uint8_t* d = bottom->At(x, y);
      const float sa = s[3] / 255.f, da = d[3] / 255.f;
      const float oa = sa + da * (1.f - sa);
      // Skips pixels that are transparent in both images, where the division below would be by
      // zero.
      if (oa <= 0.f) continue;
      for (int c = 0; c < 3; ++c) {
        // Colours are not premultiplied, so the weighted sum is divided by the resulting alpha.
        // White over black, both at half alpha, gives 255 * 0.5 / 0.75 = 170.
        d[c] = static_cast<std::uint8_t>((s[c] * sa + d[c] * da * (1.f - sa)) / oa + 0.5f);
      }
      d[3] = static_cast<std::uint8_t>(oa * 255.f + 0.5f);
    }
  }
}

bool ReadPng(const std::string& path, Bitmap* out, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    *error = "cannot read " + path;
    return false;
  }
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const engine::DecodeResult decoded = engine::DecodePng(bytes);
  if (!decoded.ok()) {
    *error = path + ": " + decoded.error;
    return false;
  }
  const engine::DecodedImage& image = decoded.image;  // ARGB32, bottom row first
  *out = Bitmap(image.width, image.height);
  for (int y = 0; y < image.height; ++y) {
    // Reads the rows in reverse: for height 3, output rows 0, 1, 2 come from stored rows 2, 1, 0.
    const std::uint8_t* row = &image.pixels[static_cast<size_t>(image.height - 1 - y) * image.width * 4];
    for (int x = 0; x < image.width; ++x) {
      const std::uint8_t* s = row + x * 4;
      std::uint8_t* d = out->At(x, y);
      // Moves alpha from the first byte to the last.
      d[0] = s[1], d[1] = s[2], d[2] = s[3], d[3] = s[0];
    }
  }
  return true;
}

bool WritePng(const std::string& path, const Bitmap& image, std::string* error) {
  return engine::WriteTopDownRgbaPng(path, image.pixels.data(), image.width, image.height, error);
}

}  // namespace ui_atlas
