#include "engine/window/window_fit.h"

#include <algorithm>
#include <cstdint>

namespace engine {

WindowRect FitWindowToDisplay(int wanted_width, int wanted_height, const WindowRect& usable) {
  WindowRect out;
  out.width = std::max(wanted_width, 1);
  out.height = std::max(wanted_height, 1);
  if (usable.width <= 0 || usable.height <= 0) {
    out.x = usable.x;
    out.y = usable.y;
    return out;
  }
  if (out.width > usable.width || out.height > usable.height) {
    // Whole-number arithmetic, rounded down: the scaled window is never a pixel wider or taller than the area.
    const int64_t w = out.width, h = out.height;
    if (w * usable.height > h * usable.width) {  // relatively wider than the area: the width bounds it
      out.width = usable.width;
      out.height = static_cast<int>(std::max<int64_t>(1, h * usable.width / w));
    } else {
      out.height = usable.height;
      out.width = static_cast<int>(std::max<int64_t>(1, w * usable.height / h));
    }
  }
  out.x = usable.x + (usable.width - out.width) / 2;
  out.y = usable.y + (usable.height - out.height) / 2;
  return out;
}

}  // namespace engine
