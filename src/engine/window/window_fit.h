#pragma once

namespace engine {

struct WindowRect {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const WindowRect&) const = default;
};

// Where a window of the wanted size goes on a display whose usable area (without panels and docks) is `usable`:
// the wanted size when it fits, else scaled down with its aspect kept until it fits (never below 1 x 1), centred in
// the usable area and never placed outside it. An empty usable area (no display known) keeps the wanted size at the
// usable area's origin. A wanted size below 1 becomes 1.
WindowRect FitWindowToDisplay(int wanted_width, int wanted_height, const WindowRect& usable);

}  // namespace engine
