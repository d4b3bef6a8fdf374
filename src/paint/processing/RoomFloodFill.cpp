#include "paint/processing/RoomFloodFill.h"

#include <algorithm>

namespace {
// Pixels are kept on the stack as packed coordinates (sides are at most 8192), so no division finds the column.
constexpr std::uint32_t Pack(std::int32_t x, std::int32_t y) {
  return static_cast<std::uint32_t>(x) | static_cast<std::uint32_t>(y) << 16;
}
}  // namespace

RoomFloodFill::Filled RoomFloodFill::Fill(std::int32_t seedX, std::int32_t seedY, std::vector<std::int32_t>& grids,
                                          std::vector<std::uint32_t>& stack, const std::atomic<bool>* forceStop,
                                          std::uint16_t* roomIDs, std::uint16_t id) const {
  // The hot loop works on plain local pointers: the flag bytes may alias anything, so through the vectors every
  // push would reload their internals from memory.
  const auto flag = [this](std::int32_t i) { return std::atomic_ref<std::uint8_t>(flags_[i]); };
  const auto setId = [roomIDs, id](std::int32_t i) {
    if (roomIDs) std::atomic_ref<std::uint16_t>(roomIDs[i]).store(id, std::memory_order_relaxed);
  };
  const std::int32_t w = width_, h = height_;
  std::int32_t left = seedX, right = seedX, down = seedY, up = seedY;
  if (stack.size() < 1024) stack.resize(1024);
  if (grids.size() < 1024) grids.resize(1024);
  std::uint32_t* st = stack.data();
  std::size_t top = 0, stackCap = stack.size();
  std::int32_t* out = grids.data();
  std::size_t count = 0, outCap = grids.size();

  const std::int32_t seed = seedX + seedY * w;
  out[count++] = seed;
  flag(seed).store(1, std::memory_order_relaxed);
  st[top++] = Pack(seedX, seedY);

  // Every pixel taken is pushed once and popped once, so its bounds and id are settled when it is popped.
  bool stopped = false;
  while (top > 0) {
    if (forceStop && forceStop->load(std::memory_order_relaxed)) {
      stopped = true;
      break;
    }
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
    left = std::min(left, x);
    right = std::max(right, x);
    down = std::min(down, y);
    up = std::max(up, y);
    setId(i);
    // Branches, not selects: inside a room they are well predicted, and a select would chain every pop to the
    // four flag loads before it.
    if (x > 0 && !flag(i - 1).load(std::memory_order_relaxed)) {
      flag(i - 1).store(1, std::memory_order_relaxed);
      out[count++] = i - 1;
      st[top++] = p - 1;
    }
    if (y > 0 && !flag(i - w).load(std::memory_order_relaxed)) {
      flag(i - w).store(1, std::memory_order_relaxed);
      out[count++] = i - w;
      st[top++] = p - (1u << 16);
    }
    if (y + 1 < h && !flag(i + w).load(std::memory_order_relaxed)) {
      flag(i + w).store(1, std::memory_order_relaxed);
      out[count++] = i + w;
      st[top++] = p + (1u << 16);
    }
    if (x + 1 < w && !flag(i + 1).load(std::memory_order_relaxed)) {
      flag(i + 1).store(1, std::memory_order_relaxed);
      out[count++] = i + 1;
      st[top++] = p + 1;
    }
  }
  if (stopped) {
    // Pixels taken but not yet popped still belong to the partial room.
    for (std::size_t k = 0; k < top; ++k) {
      const auto x = static_cast<std::int32_t>(st[k] & 0xFFFF);
      const auto y = static_cast<std::int32_t>(st[k] >> 16);
      left = std::min(left, x);
      right = std::max(right, x);
      down = std::min(down, y);
      up = std::max(up, y);
      setId(x + y * w);
    }
  }
  Filled filled;
  filled.count = count;
  filled.bounds.left = left;
  filled.bounds.right = right;
  filled.bounds.down = down;
  filled.bounds.up = up;
  return filled;
}
