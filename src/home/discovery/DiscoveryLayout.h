#pragma once

#include "engine/core/vector.h"

// Cell sizes and places of the discovery pages, from the canvas (W x H, design width 1080, height 1920) and the
// cell template's aspect A = width / height. Positions are anchored positions in the list content (top-left
// origin, y downwards negative).
struct DiscoveryGridLayout {
  float w = 0, h = 0;   // a cell
  float spacing = 0;    // between lines
  float columnGap = 0;  // between the cells of a line
  float paddingHead = 0, paddingTail = 0;
  int lines = 0;  // pooled lines
  int countPerLine = 1;
  float sideMargin = 0;  // before the first column of a vertical grid
  bool horizontal = false;
  engine::Vector2 CellPosition(int i) const;
  int PoolSize() const { return countPerLine * lines; }
};

// The daily picks: two columns 20a apart, 40a side margins; the large cell spans both columns and one line gap.
struct DailyPicLayout : DiscoveryGridLayout {
  float big_width = 0, big_height = 0;
  engine::Vector2 bigPosition;
};
DailyPicLayout MakeDailyPicLayout(float W, float H, float aspect, int countPerLine);

// The top-100 and artist strips: cells fill the list's height (canvasHeight) in countPerLine rows.
DiscoveryGridLayout MakeHorizontalStripLayout(float W, float H, float canvasHeight, float aspect, int countPerLine);

// An artist's page: a grid under the 780-unit header.
DiscoveryGridLayout MakeArtistGridLayout(float W, float H, float aspect, int countPerLine);

// The header's scale while the list is pulled down by -contentY (y below 0); 1 otherwise means "leave it".
float HeaderStretchScale(float headerHeight, float contentY);
