/*
 * Collects the connected free pixels around a seed, together with their bounding box. Fill walks
 * the four direct neighbours with an explicit stack instead of recursion, and the flags mark both
 * blocked and already taken pixels. The caller supplies grids and stack, which are cleared but can
 * be reused between fills.
 */
#include "paint/RoomFloodFill.h"

#include <algorithm>

namespace {
// Pixels are kept on the stack as packed coordinates (sides are at most 8192), so no division finds the column.
constexpr std::uint32_t Pack(std::int32_t x, std::int32_t y) {
  // x sits in the low 16 bits and y in the high ones: (5, 2) becomes 131077.
  return static_cast<std::uint32_t>(x) | static_cast<std::uint32_t>(y) << 16;
}
}  // namespace

RoomBounds RoomFloodFill::Fill(std::int32_t seedX, std::int32_t seedY, std::vector<std::int32_t>& grids,
                               std::vector<std::uint32_t>& stack, const std::atomic<bool>* forceStop) const {
  const auto flag = [this](std::int32_t i) { return std::atomic_ref<std::uint8_t>(flags_[i]); };
  std::int32_t left = seedX, right = seedX, down = seedY, up = seedY;
  grids.clear();
  stack.clear();
  // The seed is taken without a check, so it must lie inside the picture.
  const std::int32_t seed = seedX + seedY * width_;
  grids.push_back(seed);
  flag(seed).store(1, std::memory_order_relaxed);
  stack.push_back(Pack(seedX, seedY));

  // A pixel is flagged when pushed, not when popped; otherwise several neighbours could push it
  // and grids would hold it twice.
  const auto take = [&](std::int32_t x, std::int32_t y, std::int32_t i) {
    flag(i).store(1, std::memory_order_relaxed);
    grids.push_back(i);
    stack.push_back(Pack(x, y));
  };
  while (!stack.empty()) {
    // A stopped fill returns the partial grids and bounds, and the pixels it took stay flagged.
    if (forceStop && forceStop->load(std::memory_order_relaxed)) break;
    const std::uint32_t p = stack.back();
    stack.pop_back();
    const auto x = static_cast<std::int32_t>(p & 0xFFFF);
    const auto y = static_cast<std::int32_t>(p >> 16);
    const std::int32_t i = x + y * width_;
    // The x test also keeps i - 1 from wrapping to the end of the row before.
    if (x > 0 && !flag(i - 1).load(std::memory_order_relaxed)) {
      take(x - 1, y, i - 1);
      left = std::min(left, x - 1);
    }
    if (y > 0 && !flag(i - width_).load(std::memory_order_relaxed)) {
      take(x, y - 1, i - width_);
      down = std::min(down, y - 1);
    }
    if (y + 1 < height_ && !flag(i + width_).load(std::memory_order_relaxed)) {
      take(x, y + 1, i + width_);
      up = std::max(up, y + 1);
    }
    if (x + 1 < width_ && !flag(i + 1).load(std::memory_order_relaxed)) {
      take(x + 1, y, i + 1);
      right = std::max(right, x + 1);
    }
  }
  RoomBounds bounds;
  bounds.left = left;
  bounds.right = right;
  bounds.down = down;
  bounds.up = up;
  return bounds;
}
