/*
 * Works out the detail picture's size and its offset from the panel's centre, with sizes clamped
 * at zero for a panel that is too small.
 */
#include "paint_ui/detail/DetailLayout.h"

#include <algorithm>

DetailLayout DetailLayout::Compute(float panelWidth, float panelHeight, float barHeight, bool notched, bool wallpaper) {
  const float top = PaddingTop(notched);
  const float available = std::max(0.f, panelHeight - top - (barHeight + kBarSpare));
  DetailLayout layout;
  if (wallpaper) {
    layout.size = {available / 2.f, available};
  } else {
    // A 1080 by 1920 panel with a bar of 200 and no notch has 1320 available, so the width limit
    // of 900 wins.
    const float side = std::max(0.f, std::min(panelWidth - kSideSpare, available));
    layout.size = {side, side};
  }
  // Measured upwards from the panel's centre to the middle of the free space, whatever the
  // picture's size: 960 - 200 - 660 = 100 for the same panel.
  layout.position = {0.f, panelHeight / 2.f - top - available / 2.f};
  return layout;
}
