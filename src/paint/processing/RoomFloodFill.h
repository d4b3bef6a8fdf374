#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "paint/model/RoomBounds.h"

// The flood fill that forms a room from one seed pixel, shared by the room finder's threads and the image-mode
// processing. Flags are one byte per pixel (non-zero: a line pixel or a pixel already taken) and are read and written
// atomically, because two finder threads fill neighbouring regions of one flag array at the same time.
//
// The seed is taken even when its flag is already set. Neighbours are visited left (-1, 0), up (0, -1), down (0, +1),
// right (+1, 0) from each popped pixel, depth-first through the stack, so `grids` comes out in the same order on every
// run. A force stop ends the fill at once and leaves the pixels taken so far.
class RoomFloodFill {
 public:
  RoomFloodFill(std::uint8_t* flags, std::int32_t width, std::int32_t height)
      : flags_(flags), width_(width), height_(height) {}

  struct Filled {
    RoomBounds bounds;
    std::size_t count = 0;  // the room's grid indices are grids[0, count)
  };

  // Writes the room's grid indices to the start of `grids`; both vectors are scratch space kept between fills (they
  // only grow, so a fill never clears or reallocates what an earlier one made room for).
  // With `roomIDs` (one per pixel), every pixel the fill takes also gets `id` there (an atomic 16-bit store: two
  // fills that meet may write one pixel).
  Filled Fill(std::int32_t seedX, std::int32_t seedY, std::vector<std::int32_t>& grids,
              std::vector<std::uint32_t>& stack, const std::atomic<bool>* forceStop, std::uint16_t* roomIDs = nullptr,
              std::uint16_t id = 0) const;

 private:
  std::uint8_t* flags_;
  std::int32_t width_;
  std::int32_t height_;
};
