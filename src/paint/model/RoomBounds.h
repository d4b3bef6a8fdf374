/*
 * Tracks the smallest box around a set of pixels, given as grid indices or as column and row.
 * Start it from a real pixel and then encapsulate the others: a default box already contains
 * column 0, row 0 and would keep it.
 */
#pragma once

#include <algorithm>
#include <cstdint>

// The inclusive column range (left..right) and row range (down..up) of a room's pixels; "down" is the smaller row.
struct RoomBounds {
  std::int32_t left = 0;
  std::int32_t right = 0;
  std::int32_t down = 0;
  std::int32_t up = 0;

  RoomBounds() = default;
  // With a width of 10, index 25 is column 5, row 2. `right` and `up` copy `left` and `down`,
  // which works because those are declared first.
  RoomBounds(std::int32_t initGridIndex, std::int32_t totalWidth)
      : left(initGridIndex % totalWidth), right(left), down(initGridIndex / totalWidth), up(down) {}
  static RoomBounds FromXY(std::int32_t gx, std::int32_t gy) {
    RoomBounds b;
    b.left = b.right = gx;
    b.down = b.up = gy;
    return b;
  }

  void Encapsulate(std::int32_t gridIndex, std::int32_t totalWidth) {
    EncapsulateXY(gridIndex % totalWidth, gridIndex / totalWidth);
  }
  void EncapsulateXY(std::int32_t gx, std::int32_t gy) {
    // One value cannot lie beyond both sides while left <= right, so `else if` is enough.
    if (gx < left) {
      left = gx;
    } else if (gx > right) {
      right = gx;
    }
    if (gy < down) {
      down = gy;
    } else if (gy > up) {
      up = gy;
    }
  }
  void EncapsulateBounds(const RoomBounds& other) {
    left = std::min(left, other.left);
    right = std::max(right, other.right);
    down = std::min(down, other.down);
    up = std::max(up, other.up);
  }

  // Rounds down for columns from 0 up: 2..5 gives 3.
  std::int32_t centerX() const { return (left + right) / 2; }
  std::int32_t centerY() const { return (down + up) / 2; }
  // A one-pixel room has width and height 0.
  std::int32_t width() const { return right - left; }
  std::int32_t height() const { return up - down; }

  friend bool operator==(const RoomBounds&, const RoomBounds&) = default;
};
