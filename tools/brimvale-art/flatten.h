#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace art {

// An 8-bit RGBA picture, rows top-down as image files store them.
struct Rgba8Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // width * height * 4, R, G, B, A

  uint8_t* At(int x, int y) { return &pixels[(static_cast<size_t>(y) * width + x) * 4]; }
  const uint8_t* At(int x, int y) const { return &pixels[(static_cast<size_t>(y) * width + x) * 4]; }
};

struct FlattenOptions {
  int colours = 16;           // palette size of the paintable regions
  int min_region = 120;       // regions smaller than this (pixels) merge into a neighbour
  int dark_luma = 72;         // pixels darker than this are line art or dark fills
  int thick_dark_radius = 3;  // dark areas wider than twice this stay paintable (a dark fill, not a line)
  uint32_t seed = 1;          // palette seeding, so the output is the same on every run
};

struct FlattenStats {
  int regions = 0;
  int colours = 0;
};

// Reduces a rendered drawing to flat-colour regions enclosed by dark lines, the input the picture
// tool turns into a paintable container: every region one colour, every two regions separated by a line.
// With `backdrop` (one flag a pixel: drawn by the backdrop, not the drawing), the filled pixels there carry the
// picture tool's backdrop alpha, so that the tool can count the rooms outside the subject.
Rgba8Image Flatten(const Rgba8Image& source, const FlattenOptions& options, FlattenStats* stats,
                   const std::vector<uint8_t>* backdrop = nullptr);

}  // namespace art
