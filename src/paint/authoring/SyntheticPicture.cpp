/*
 * Builds a grid picture from seeded hashes, keeping no state between calls. Cells gets the inner
 * wall positions of each axis from Walls, turns them into a cell index and a wall flag per column
 * and row, then fills the pixels from one CellColour result per cell.
 */
#include "paint/authoring/SyntheticPicture.h"

#include <algorithm>

namespace {
std::uint32_t Mix(std::uint32_t v) {
  v ^= v >> 16;
  v *= 0x7feb352dU;
  v ^= v >> 15;
  v *= 0x846ca68bU;
  v ^= v >> 16;
  return v;
}

// Wall positions splitting [0, side) into `count` cells, each at least 2 wide, jittered by up to a quarter cell.
std::vector<int> Walls(int side, int count, std::uint32_t seed) {
  std::vector<int> walls;
  const double step = static_cast<double>(side) / count;
  int last = -1;
  for (int k = 1; k < count; ++k) {
    const int jitter = static_cast<int>(step / 4);
    const int offset =
        jitter > 0 ? static_cast<int>(Mix(seed + static_cast<std::uint32_t>(k)) % (2 * jitter + 1)) - jitter : 0;
    int pos = static_cast<int>(k * step) + offset;
    // Leaves two free pixels before this wall and space for the walls and cells still to come.
    // With side 10 and count 3 the first wall is held to 2..4; if it lands on 4, the second can
    // only be 7. Needs side >= 3 * count - 1, or the clamp bounds cross.
    pos = std::clamp(pos, last + 3, side - 3 * (count - k));
    walls.push_back(pos);
    last = pos;
  }
  return walls;
}
}  // namespace

// The hash picks one of paletteSize entries, so separate cells, neighbours included, can share a
// colour. paletteSize must not be 0, as it is a divisor.
engine::Color32 SyntheticPicture::CellColour(int cx, int cy, int cols, std::uint32_t seed, int paletteSize) {
  const std::uint32_t k =
      Mix(seed * 7919U + static_cast<std::uint32_t>(cx + cy * cols)) % static_cast<std::uint32_t>(paletteSize);
  const std::uint32_t h = Mix(k + 101U);
  // Light colours, well away from the wall's black and from white.
  return {static_cast<std::uint8_t>(110 + h % 120), static_cast<std::uint8_t>(110 + (h >> 8) % 120),
          static_cast<std::uint8_t>(110 + (h >> 16) % 120), 255};
}

SyntheticPicture SyntheticPicture::Cells(int width, int height, int cols, int rows, std::uint32_t seed,
                                         int paletteSize) {
  SyntheticPicture p;
  p.width = width;
  p.height = height;
  p.columnWalls = Walls(width, cols, seed * 2 + 1);
  p.rowWalls = Walls(height, rows, seed * 2 + 2);
  std::vector<int> colOf(width), rowOf(height);
  std::vector<bool> wallX(width, false), wallY(height, false);
  for (int x = 0, c = 0; x < width; ++x) {
    if (c < static_cast<int>(p.columnWalls.size()) && x == p.columnWalls[c]) {
      wallX[x] = true;
      ++c;
    }
    // A wall column takes the index of the cell after it, but the fill below tests the wall flag
    // first. With one wall at 4, columns 0 to 3 get 0 and later ones 1.
    colOf[x] = c;
  }
  for (int y = 0, r = 0; y < height; ++y) {
    if (r < static_cast<int>(p.rowWalls.size()) && y == p.rowWalls[r]) {
      wallY[y] = true;
      ++r;
    }
    rowOf[y] = r;
  }
  std::vector<engine::Color32> palette(static_cast<std::size_t>(cols) * rows);
  for (int cy = 0; cy < rows; ++cy) {
    for (int cx = 0; cx < cols; ++cx) palette[cx + cy * cols] = CellColour(cx, cy, cols, seed, paletteSize);
  }
  p.pixels.resize(static_cast<std::size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      p.pixels[x + static_cast<std::size_t>(y) * width] =
          (wallX[x] || wallY[y]) ? kWall : palette[colOf[x] + rowOf[y] * cols];
    }
  }
  return p;
}
