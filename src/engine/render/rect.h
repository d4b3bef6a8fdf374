#pragma once

#include <algorithm>

namespace engine {

// An integer rectangle in pixels, origin bottom-left; covers [x, x + width) x [y, y + height).
struct RectInt {
  int x = 0, y = 0, width = 0, height = 0;

  constexpr int xMax() const { return x + width; }
  constexpr int yMax() const { return y + height; }
  constexpr bool empty() const { return width <= 0 || height <= 0; }
  friend constexpr bool operator==(const RectInt&, const RectInt&) = default;

  // The part of this rectangle inside [0, w) x [0, h); empty when they do not meet.
  constexpr RectInt ClippedTo(int w, int h) const {
    int x0 = std::max(x, 0), y0 = std::max(y, 0);
    int x1 = std::min(xMax(), w), y1 = std::min(yMax(), h);
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
  }
  // The smallest rectangle holding both (an empty side is ignored).
  constexpr RectInt Union(const RectInt& o) const {
    if (empty()) return o;
    if (o.empty()) return *this;
    int x0 = std::min(x, o.x), y0 = std::min(y, o.y);
    return {x0, y0, std::max(xMax(), o.xMax()) - x0, std::max(yMax(), o.yMax()) - y0};
  }
};

// A float rectangle (x, y, width, height), origin bottom-left.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;

  constexpr float xMin() const { return x; }
  constexpr float yMin() const { return y; }
  constexpr float xMax() const { return x + width; }
  constexpr float yMax() const { return y + height; }
  friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace engine
