#pragma once

#include <algorithm>

// How long a picture may take from its container's bytes to ready to paint (the processing task done, the paint
// processor made and uploaded) on an 8-core machine: 80 ms for 2048 x 2048, in proportion to the pixels above that
// (160 ms for 2048 x 4096), never under 25 ms (1024 x 1024). The benchmark and the picture tool hold their totals to
// it.
inline double ReadyToPaintTargetMs(int width, int height) {
  const double pixels = static_cast<double>(width) * height;
  return std::max(25.0, 80.0 * pixels / (2048.0 * 2048.0));
}
