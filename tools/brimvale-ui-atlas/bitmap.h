#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ui_atlas {

// Straight-alpha RGBA, rows top-down (as drawn and as the source files are read).
struct Bitmap {
  int width = 0, height = 0;
  std::vector<std::uint8_t> pixels;

  Bitmap() = default;
  Bitmap(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w) * h * 4, 0) {}
  std::uint8_t* At(int x, int y) { return &pixels[(static_cast<size_t>(y) * width + x) * 4]; }
  const std::uint8_t* At(int x, int y) const { return &pixels[(static_cast<size_t>(y) * width + x) * 4]; }
};

struct Rgba {
  std::uint8_t r = 255, g = 255, b = 255, a = 255;
};

// Fills every pixel with `colour`, its alpha scaled by coverage(x + 0.5, y + 0.5) in 0..1.
template <class Coverage>
Bitmap FillByCoverage(int w, int h, Rgba colour, Coverage coverage) {
  Bitmap out(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      float c = coverage(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
      c = c < 0.f ? 0.f : (c > 1.f ? 1.f : c);
      std::uint8_t* p = out.At(x, y);
      p[0] = colour.r, p[1] = colour.g, p[2] = colour.b;
      p[3] = static_cast<std::uint8_t>(c * colour.a + 0.5f);
    }
  }
  return out;
}

// Puts `top` over `bottom` (same size), straight alpha.
void Over(const Bitmap& top, Bitmap* bottom);

bool ReadPng(const std::string& path, Bitmap* out, std::string* error);
bool WritePng(const std::string& path, const Bitmap& image, std::string* error);

}  // namespace ui_atlas
