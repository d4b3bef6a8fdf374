#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/color.h"

// Generated flat-colour pictures whose rooms are known, for tests, benchmarks and the picture tool's self-check: a
// grid of cells with one-pixel black walls at jittered positions, each cell one colour of a small palette.
struct SyntheticPicture {
  int width = 0;
  int height = 0;
  std::vector<engine::Color32> pixels;  // grid order
  std::vector<int> columnWalls;         // x of each inner vertical wall
  std::vector<int> rowWalls;            // y of each inner horizontal wall

  static constexpr engine::Color32 kWall{0, 0, 0, 255};

  // cols x rows cells (each at least 2 pixels wide and high); the same arguments give the same picture.
  static SyntheticPicture Cells(int width, int height, int cols, int rows, std::uint32_t seed, int paletteSize = 12);
  // The colour of cell (cx, cy).
  static engine::Color32 CellColour(int cx, int cy, int cols, std::uint32_t seed, int paletteSize);
};
