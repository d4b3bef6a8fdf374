#pragma once

// Writers of small PNG and JPEG files in layouts the engine's own encoders never produce (grey, palette, 16-bit,
// interlaced, CMYK), for decoder tests. Rows are given top row first, as files store them.
#include <cstdint>
#include <vector>

namespace testimg {

struct PngSpec {
  int width = 1, height = 1;
  int colorType = 6;  // PNG_COLOR_TYPE_*
  int bitDepth = 8;
  bool interlaced = false;
  std::vector<std::uint8_t> rows;     // packed rows, top first
  std::vector<std::uint8_t> palette;  // RGB triples
  std::vector<std::uint8_t> trns;     // palette alphas
};
std::vector<std::uint8_t> WritePng(const PngSpec& picture);

// components 1 (grey), 3 (RGB) or 4 (CMYK, written as Adobe inverted CMYK)
std::vector<std::uint8_t> WriteJpeg(int width, int height, int components, const std::vector<std::uint8_t>& rows,
                                    int quality = 95);

}  // namespace testimg
