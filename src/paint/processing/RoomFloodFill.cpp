#include "paint/processing/RoomFloodFill.h"

#include <algorithm>

namespace {
// Pixels are kept on the stack as packed coordinates (sides are at most 8192), so no division finds the column.
constexpr std::uint32_t Pack(std::int32_t x, std::int32_t y) {
  return static_cast<std::uint32_t>(x) | static_cast<std::uint32_t>(y) << 16;
}

// The fill itself; kIds compiles the id store in or out, so the loop without ids carries no test for them.
template <bool kIds>
RoomFloodFill::Filled FillFrom(std::uint8_t* flags, std::int32_t w, std::int32_t h, std::int32_t seedX,
                               std::int32_t seedY, std::vector<std::int32_t>& grids, std::vector<std::uint32_t>& stack,
                               const std::atomic<bool>* forceStop, std::uint16_t* roomIDs, std::uint16_t id) {
  // The hot loop works on plain local pointers: the flag bytes may alias anything, so through the vectors every
  // push would reload their internals from memory.
  const auto flag = [flags](std::int32_t i) { return std::atomic_ref<std::uint8_t>(flags[i]); };
  // Each pixel gets its id when it is taken, while it is in this thread's cache.
  const auto take = [&](std::int32_t i) {
    flag(i).store(1, std::memory_order_relaxed);
    if constexpr (kIds) std::atomic_ref<std::uint16_t>(roomIDs[i]).store(id, std::memory_order_relaxed);
  };
  std::int32_t left = seedX, right = seedX, down = seedY, up = seedY;
  if (stack.size() < 1024) stack.resize(1024);
  if (grids.size() < 1024) grids.resize(1024);
  std::uint32_t* st = stack.data();
  std::size_t top = 0, stackCap = stack.size();
  std::int32_t* out = grids.data();
  std::size_t count = 0, outCap = grids.size();

  const std::int32_t seed = seedX + seedY * w;
  out[count++] = seed;
  take(seed);
  st[top++] = Pack(seedX, seedY);

  while (top > 0) {
    if (forceStop && forceStop->load(std::memory_order_relaxed)) break;
    // Room for the four pushes and four outputs this pixel may add.
    if (top + 4 > stackCap) {
      stack.resize(stackCap * 2);
      st = stack.data();
      stackCap = stack.size();
    }
    if (count + 4 > outCap) {
      grids.resize(outCap * 2);
      out = grids.data();
      outCap = grids.size();
    }
    const std::uint32_t p = st[--top];
    const auto x = static_cast<std::int32_t>(p & 0xFFFF);
    const auto y = static_cast<std::int32_t>(p >> 16);
    const std::int32_t i = x + y * w;
    if (x > 0 && !flag(i - 1).load(std::memory_order_relaxed)) {
      take(i - 1);
      out[count++] = i - 1;
      st[top++] = p - 1;
      left = std::min(left, x - 1);
    }
    if (y > 0 && !flag(i - w).load(std::memory_order_relaxed)) {
      take(i - w);
      out[count++] = i - w;
      st[top++] = p - (1u << 16);
      down = std::min(down, y - 1);
    }
    if (y + 1 < h && !flag(i + w).load(std::memory_order_relaxed)) {
      take(i + w);
      out[count++] = i + w;
      st[top++] = p + (1u << 16);
      up = std::max(up, y + 1);
    }
    if (x + 1 < w && !flag(i + 1).load(std::memory_order_relaxed)) {
      take(i + 1);
      out[count++] = i + 1;
      st[top++] = p + 1;
      right = std::max(right, x + 1);
    }
  }
  RoomFloodFill::Filled filled;
  filled.count = count;
  filled.bounds.left = left;
  filled.bounds.right = right;
  filled.bounds.down = down;
  filled.bounds.up = up;
  return filled;
}
}  // namespace

RoomFloodFill::Filled RoomFloodFill::Fill(std::int32_t seedX, std::int32_t seedY, std::vector<std::int32_t>& grids,
                                          std::vector<std::uint32_t>& stack, const std::atomic<bool>* forceStop,
                                          std::uint16_t* roomIDs, std::uint16_t id) const {
  if (roomIDs) return FillFrom<true>(flags_, width_, height_, seedX, seedY, grids, stack, forceStop, roomIDs, id);
  return FillFrom<false>(flags_, width_, height_, seedX, seedY, grids, stack, forceStop, nullptr, 0);
}
