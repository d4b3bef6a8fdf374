#pragma once

#include <cmath>

// The gallery grids' layout in units of the 1080-wide canvas (not scaled): two cells a line with margins of 40 and
// spacing of 26, the cell keeping its template's aspect, and as many cell views as one screen plus one line needs.
struct GalleryGridLayout {
  static constexpr float paddingLeftRight = 40.f;
  static constexpr float spacingLeftRight = 26.f;
  static constexpr float spacingUpDown = 26.f;
  static constexpr float paddingTailBase = 222.f;
  static constexpr int countPerLine = 2;
  static constexpr int pageViewCount = 2;

  float canvasWidth = 0.f;
  float canvasHeight = 0.f;
  float width = 0.f;   // cell
  float height = 0.f;  // cell
  int cellViewsPerPage = 0;
  float longTotalWidth = 0.f;
  float longChildWidth = 0.f;          // each half of a row that is not finished
  float longFinishedChildWidth = 0.f;  // each half of the joined row

  // W x H the canvas, the cell template's size; a template without height is taken as square.
  static GalleryGridLayout Compute(float W, float H, float templateWidth, float templateHeight) {
    GalleryGridLayout l;
    l.canvasWidth = W;
    l.canvasHeight = H;
    l.width = (W - 2 * paddingLeftRight - spacingLeftRight * (countPerLine - 1)) / countPerLine;
    const float aspect = templateWidth > 0.f && templateHeight > 0.f ? templateHeight / templateWidth : 1.f;
    l.height = l.width * aspect;
    const float pitch = l.height + spacingUpDown;
    l.cellViewsPerPage = countPerLine * (static_cast<int>(std::ceil(H / pitch)) + 1);
    l.longTotalWidth = W - 2 * paddingLeftRight;
    l.longChildWidth = (W - 143.f) / 2;
    l.longFinishedChildWidth = (W - 138.f) / 2;
    return l;
  }
  // The anchored position of cell view k under a head padding.
  float CellX(int k) const {
    return width / 2 + (width + spacingLeftRight) * static_cast<float>(k % countPerLine) + paddingLeftRight;
  }
  float CellY(int k, float paddingHead) const {
    return -(height / 2 + paddingHead + (height + spacingUpDown) * static_cast<float>(k / countPerLine));
  }
};
