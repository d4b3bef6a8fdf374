/*
 * Pure arithmetic that turns canvas size, cell aspect and cells per line into cell sizes, gaps,
 * paddings and the number of pooled lines. Each Make function fixes one side of the cell from the
 * room left after margins and gaps, derives the other from the aspect, and then counts lines.
 * CellPosition later reads the finished struct, so a layout has to be filled before positions are
 * asked of it.
 */
#include "home/discovery/DiscoveryLayout.h"

#include <cmath>

namespace {

constexpr float kDesignW = 1080.f, kDesignH = 1920.f;

// Rounds up and adds one line, so a partly scrolled view stays covered: 1920 / 510 is about 3.8,
// giving 4 + 1 = 5. A pitch of zero or less yields a single line instead of a division by zero.
int Lines(float viewLength, float pitch) {
  return pitch > 0.f ? static_cast<int>(std::ceil(viewLength / pitch)) + 1 : 1;
}

float SafeAspect(float aspect) { return aspect > 0.f ? aspect : 1.f; }

}  // namespace

engine::Vector2 DiscoveryGridLayout::CellPosition(int i) const {
  const int c = countPerLine >= 1 ? countPerLine : 1;
  // A horizontal strip fills top to bottom before moving right: with two per line, i = 3 lands in
  // column 1, row 1.
  if (horizontal)
    return {w / 2 + (w + columnGap) * static_cast<float>(i / c), -(h / 2 + (h + spacing) * static_cast<float>(i % c))};
  return {w / 2 + sideMargin + (w + columnGap) * static_cast<float>(i % c),
          -(h / 2 + paddingHead + (h + spacing) * static_cast<float>(i / c))};
}

DailyPicLayout MakeDailyPicLayout(float W, float H, float aspect, int countPerLine) {
  DailyPicLayout l;
  const float a = W / kDesignW;
  const int c = countPerLine >= 1 ? countPerLine : 1;
  l.countPerLine = c;
  // For W = 1080 and two columns this is (1080 - 80 - 20) / 2 = 490.
  l.w = (W - 80 * a - 20 * a * static_cast<float>(c - 1)) / static_cast<float>(c);
  l.h = l.w / SafeAspect(aspect);
  l.spacing = 20 * H / kDesignH;
  l.columnGap = 20 * a;
  l.sideMargin = 40 * a;
  l.lines = Lines(H, l.h + l.spacing);
  l.big_width = 2 * l.w + 20 * a;
  l.big_height = 2 * l.h + l.spacing;
  l.bigPosition = {20 * a + l.big_width / 2, -l.big_height / 2};
  // With square cells on a 1080 x 1920 canvas the large cell is 1000 high, so the grid starts 1200
  // down.
  l.paddingHead = l.big_height + 200;
  l.paddingTail = 222;
  return l;
}

DiscoveryGridLayout MakeHorizontalStripLayout(float W, float H, float canvasHeight, float aspect, int countPerLine) {
  DiscoveryGridLayout l;
  const float a = W / kDesignW, b = H / kDesignH;
  const int c = countPerLine >= 1 ? countPerLine : 1;
  l.horizontal = true;
  l.countPerLine = c;
  l.h = (canvasHeight - 20 * b * static_cast<float>(c - 1)) / static_cast<float>(c);
  l.w = l.h * SafeAspect(aspect);
  l.paddingHead = 20;
  l.paddingTail = 0;
  l.spacing = 20 * b;
  l.columnGap = 20 * a;
  l.lines = Lines(W, l.w + 20 * a);
  return l;
}

DiscoveryGridLayout MakeArtistGridLayout(float W, float H, float aspect, int countPerLine) {
  DiscoveryGridLayout l;
  const float a = W / kDesignW, b = H / kDesignH;
  const int c = countPerLine >= 1 ? countPerLine : 1;
  l.countPerLine = c;
  l.w = (W - 80 - 26 * a * static_cast<float>(c - 1)) / static_cast<float>(c);
  l.h = l.w / SafeAspect(aspect);
  l.paddingHead = 780;
  l.paddingTail = 200;
  l.spacing = 26 * b;
  l.columnGap = 26 * a;
  l.sideMargin = 40;
  l.lines = Lines(H, l.h + 26 * b);
  return l;
}

float HeaderStretchScale(float headerHeight, float contentY) {
  // The early return also keeps a zero header height out of the division. For a 780 header pulled
  // to y = -78 the result is (780 + 156) / 780 = 1.2.
  if (contentY >= 0.f || headerHeight <= 0.f) return 1.f;
  return (headerHeight - 2 * contentY) / headerHeight;
}
