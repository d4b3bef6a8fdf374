/*
 * Checks the arithmetic that places a window in a display's usable area, as a table of wanted
 * sizes, areas and expected rectangles.
 */
#include <gtest/gtest.h>

#include "engine/window/window_fit.h"

namespace engine {
namespace {

TEST(WindowFit, TheWantedSizeIsKeptWhenItFitsAndScaledDownWithItsAspectWhenNot) {
  // Sizes and offsets are cut to whole pixels. For the 1366 x 738 area the width is 738 * 648 /
  // 1152 = 415.125, so 415, and x is (1366 - 415) / 2 = 475.5, so 475.
  struct Case {
    const char* what;
    int w, h;
    WindowRect usable;
    WindowRect expected;
  } cases[] = {
      {"fits: centred", 648, 1152, {0, 0, 1920, 1200}, {636, 24, 648, 1152}},
      {"exactly the area", 648, 1152, {0, 0, 648, 1152}, {0, 0, 648, 1152}},
      {"too tall: height bounds it", 648, 1152, {0, 0, 1366, 738}, {475, 0, 415, 738}},
      {"too wide: width bounds it", 648, 1152, {0, 0, 320, 2000}, {0, 716, 320, 568}},
      {"usable area off the origin (a panel on top, a second display)",
       648,
       1152,
       {1920, 32, 1280, 992},
       {2281, 32, 558, 992}},
      {"a tiny area still gives a window", 648, 1152, {0, 0, 1, 1}, {0, 0, 1, 1}},
      {"no display known: the wanted size at the origin", 648, 1152, {0, 0, 0, 0}, {0, 0, 648, 1152}},
      {"a wanted size below 1 becomes 1", 0, -5, {0, 0, 800, 600}, {399, 299, 1, 1}},
  };
  for (const Case& c : cases) {
    const WindowRect got = FitWindowToDisplay(c.w, c.h, c.usable);
    EXPECT_EQ(got, c.expected) << c.what << ": got " << got.x << "," << got.y << " " << got.width << "x" << got.height;
    // An empty area stands for no known display and has no edges to stay within, so the bounds are
    // checked for real areas.
    if (c.usable.width > 0 && c.usable.height > 0) {
      // Never off screen, whatever the case.
      EXPECT_GE(got.x, c.usable.x) << c.what;
      EXPECT_GE(got.y, c.usable.y) << c.what;
      EXPECT_LE(got.x + got.width, c.usable.x + c.usable.width) << c.what;
      EXPECT_LE(got.y + got.height, c.usable.y + c.usable.height) << c.what;
    }
  }
}

}  // namespace
}  // namespace engine
