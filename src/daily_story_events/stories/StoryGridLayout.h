#pragma once

#include "engine/core/vector.h"

// The story book grid's geometry on a canvas W x H: cells of the template's aspect ratio, 40 units of margin on each
// side, the horizontal spacing scaled by W / 1080, and a pool of whole lines that covers the view plus one line.
struct StoryGridLayout {
  static constexpr float kSideMargin = 40.f;
  static constexpr int kTabletCountPerLine = 3;

  int countPerLine = 1;
  float spacing = 0.f;  // scaled
  float paddingHead = 0.f;
  float cellWidth = 0.f, cellHeight = 0.f;
  int lines = 0;     // pooled lines
  int poolSize = 0;  // countPerLine * lines

  // The anchored position of pooled cell i (0-based) in the content, line by line from the top.
  engine::Vector2 CellPosition(int i) const;
};

// `templateCountPerLine` is the grid's value from its template; a tablet-shaped canvas takes 3 whatever it says.
// A non-positive aspect (width / height) or count is read as 1.
StoryGridLayout MakeStoryGridLayout(float canvasWidth, float canvasHeight, bool tablet, int templateCountPerLine,
                                    float templateSpacing, float paddingHead, float cellAspect);
