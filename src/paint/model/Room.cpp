/*
 * Decides which pixels belong to a room, derives the room's colour and validity, and finds the
 * pixel where its number label fits best. CalcRoomColorAndValid has to run before CalcCenter,
 * because CalcCenter picks the thorough or the coarse test by CanPaint. CalcCenter measures each
 * pixel with RadiusTest, which searches for a radius by repeated calls of NeighbourhoodTest. The
 * overloads without a grid forward to the same code with the current grid.
 */
#include "paint/model/Room.h"

#include <algorithm>

#include "paint/session/LV_DrawColorTool.h"
#include "paint/processing/RoomColorCalculator.h"

namespace {
constexpr std::int32_t kRadiusGrowStep = 100;
constexpr int kBisectRounds = 50;
// Boxes at least this wide and high are also probed through their middle and along the inscribed diamond.
constexpr std::int32_t kInnerProbeSide = 21;

const GridCoreData& CurrentGrid() {
  // Stands in when no grid is set, so the overloads without a grid need no null check.
  static const GridCoreData empty;
  return GridCoreData::current ? *GridCoreData::current : empty;
}

// Uniform in [from, to) from the generator's raw output, so every library gives the same sequence.
std::int32_t Draw(std::mt19937& rnd, std::int32_t from, std::int32_t to) {
  // `to` must be greater than `from`, as the remainder is taken by their difference. Draw(rnd, 5,
  // 8) gives 5, 6 or 7.
  return from + static_cast<std::int32_t>(rnd() % static_cast<std::uint32_t>(to - from));
}
}  // namespace

bool Room::Contains(std::int32_t gridIndex) const { return Contains(CurrentGrid(), gridIndex); }
bool Room::Contains(std::int32_t gx, std::int32_t gy) const { return Contains(CurrentGrid(), gx, gy); }
bool Room::ContainsAndValid(std::int32_t gx, std::int32_t gy) const { return ContainsAndValid(CurrentGrid(), gx, gy); }
void Room::CalcRoomColorAndValid(std::span<const engine::Color32> allColors, int smallRoomDiff) {
  CalcRoomColorAndValid(CurrentGrid(), allColors, smallRoomDiff);
}
void Room::CalcCenter() { CalcCenter(CurrentGrid()); }

bool Room::Contains(const GridCoreData& grid, std::int32_t gridIndex) const {
  if (gridIndex < 0 || gridIndex >= grid.length || grid.roomIDs.size() < static_cast<std::size_t>(grid.length)) {
    return false;
  }
  return grid.roomIDs[gridIndex] == roomID;
}

bool Room::Contains(const GridCoreData& grid, std::int32_t gx, std::int32_t gy) const {
  if (!grid.InBounds(gx, gy)) return false;
  return Contains(grid, grid.GetGridIndex(gx, gy));
}

bool Room::ContainsAndValid(const GridCoreData& grid, std::int32_t gx, std::int32_t gy) const {
  if (!grid.InBounds(gx, gy)) return false;
  const std::int32_t i = grid.GetGridIndex(gx, gy);
  // Line factors that do not cover the whole grid make every pixel unfit, which also keeps the
  // index within the array.
  if (grid.lineFactors.size() < static_cast<std::size_t>(grid.length) || grid.lineFactors[i] > kLabelLineFactorMax) {
    return false;
  }
  return Contains(grid, i);
}

void Room::CalcRoomColorAndValid(const GridCoreData& grid, std::span<const engine::Color32> allColors,
                                 int smallRoomDiff) {
  constexpr engine::Color32 kWhite{255, 255, 255, 255};
  RoomColorCalculator calculator;
  int count = 0;
  for (const std::int32_t g : grids) {
    if (g < 0 || static_cast<std::size_t>(g) >= allColors.size()) continue;
    const engine::Color32 c = allColors[g];
    // Only pixels with line factor 0 feed the colour and the count. The white test below looks at
    // line pixels too, and a single transparent or near-white pixel is enough to set the flag,
    // which is not cleared here.
    if (static_cast<std::size_t>(g) < grid.lineFactors.size() && grid.lineFactors[g] == 0) {
      calculator.AddColor(c);
      ++count;
    }
    if (c.a == 0 || LV_DrawColorTool::IsSameRGB(c, kWhite, kWhiteDiff)) isNotPaintColor = true;
  }
  // The count must exceed the limit: with smallRoomDiff 20, a room needs 21 line-free pixels. A
  // negative limit acts as 0, so at least one is needed before the calculator is asked.
  if (count > std::max(smallRoomDiff, 0)) {
    isValid = calculator.TryCalcColor(color);
  } else {
    color = {0, 0, 0, 255};
    isValid = false;
  }
}

void Room::CalcCenter(const GridCoreData& grid) {
  const bool precise = CanPaint();
  // Seeding with the room id makes the random probes repeatable. One generator serves all pixels
  // in turn, so the same result also depends on the order of `grids`.
  std::mt19937 rnd(static_cast<std::uint32_t>(roomID));
  std::int32_t best = -1;
  // Starting below 0 lets the first pixel win even with radius 0. A room without pixels ends with
  // centre and radius -1.
  std::int32_t bestRadius = -1;
  for (const std::int32_t g : grids) {
    const std::int32_t r = RadiusTest(grid, g, precise, rnd);
    if (r > bestRadius) {
      best = g;
      bestRadius = r;
    }
  }
  centerGrid = best;
  centerGridRadius = bestRadius;
}

std::int32_t Room::RadiusTest(const GridCoreData& grid, std::int32_t gridIndex, bool isPrecis,
                              std::mt19937& rnd) const {
  if (grid.width <= 0) return 0;
  const std::int32_t x = grid.GetGX(gridIndex);
  const std::int32_t y = grid.GetGY(gridIndex);
  std::int32_t high = 0;
  while (NeighbourhoodTest(grid, x, y, high, isPrecis, rnd)) high += kRadiusGrowStep;
  std::int32_t low = 0;
  // Halves the gap until the bounds are adjacent. If radius 30 is the last that fits, 0..100
  // narrows through 50, 25, 37, 31, 28, 29 and 30 to low = 30, high = 31, and the result is 61 / 2
  // = 30.
  for (int round = 0; round < kBisectRounds && high - low >= 2; ++round) {
    const std::int32_t mid = (low + high) / 2;
    if (NeighbourhoodTest(grid, x, y, mid, isPrecis, rnd)) {
      low = mid;
    } else {
      high = mid;
    }
  }
  return (low + high) / 2;
}

bool Room::NeighbourhoodTest(const GridCoreData& grid, std::int32_t x, std::int32_t y, std::int32_t r, bool isPrecis,
                             std::mt19937& rnd) const {
  const auto ok = [&](std::int32_t px, std::int32_t py) { return ContainsAndValid(grid, px, py); };
  // The coarse test probes just the eight points at distance r, straight and diagonal. At r = 0
  // they all fall on the pixel itself.
  if (!isPrecis) {
    for (int i = -1; i <= 1; ++i) {
      for (int j = -1; j <= 1; ++j) {
        if ((i != 0 || j != 0) && !ok(x + i * r, y + j * r)) return false;
      }
    }
    return true;
  }
  // The thorough test walks the whole border of the square first, so a box that crosses the room's
  // edge usually fails before the inner probes.
  const std::int32_t left = x - r, right = x + r, bottom = y - r, top = y + r;
  for (std::int32_t row = bottom; row <= top; ++row) {
    if (!ok(left, row)) return false;
  }
  for (std::int32_t row = bottom; row <= top; ++row) {
    if (!ok(right, row)) return false;
  }
  for (std::int32_t col = left; col <= right; ++col) {
    if (!ok(col, bottom)) return false;
  }
  for (std::int32_t col = left; col <= right; ++col) {
    if (!ok(col, top)) return false;
  }
  // The side is 2r, so the inner probes start at r = 11 (side 22); r = 10 gives 20 and skips them.
  if (right - left >= kInnerProbeSide && top - bottom >= kInnerProbeSide) {
    for (std::int32_t col = left; col <= right; ++col) {
      if (!ok(col, y)) return false;
    }
    for (std::int32_t row = bottom; row <= top; ++row) {
      if (!ok(x, row)) return false;
    }
    if (r >= 2) {
      struct Edge {
        std::int32_t x0, y0, x1, y1;
      };
      const Edge edges[] = {{left, y, x, top}, {left, y, x, bottom}, {x, bottom, right, y}, {x, top, right, y}};
      for (const Edge& e : edges) {
        // k leaves out both ends of an edge, because the diamond's corners lie on the middle lines
        // already tested.
        for (std::int32_t k = 1; k < r; ++k) {
          const double t = static_cast<double>(k) / r;
          const auto px = static_cast<std::int32_t>(e.x0 + (e.x1 - e.x0) * t);
          const auto py = static_cast<std::int32_t>(e.y0 + (e.y1 - e.y0) * t);
          if (!ok(px, py)) return false;
        }
      }
    }
  }
  // The 2r random probes look for lines or other rooms inside the square, strictly within its
  // border. At r = 0 there is no inside, and Draw would get an empty range.
  if (right > left + 1 && top > bottom + 1) {
    for (std::int32_t n = 0; n < 2 * r; ++n) {
      const std::int32_t px = Draw(rnd, left + 1, right);
      const std::int32_t py = Draw(rnd, bottom + 1, top);
      if (!ok(px, py)) return false;
    }
  }
  return true;
}
