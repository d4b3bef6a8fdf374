/*
 * Derives the grid's cell size and pool size from the canvas, and turns a cell index into an
 * anchored position.
 */
#include "daily_story_events/stories/StoryGridLayout.h"

#include <cmath>

engine::Vector2 StoryGridLayout::CellPosition(int i) const {
  const int c = countPerLine >= 1 ? countPerLine : 1;
  const float x = cellWidth / 2.f + kSideMargin + (spacing + cellWidth) * static_cast<float>(i % c);
  const float y = -(cellHeight / 2.f + paddingHead + (spacing + cellHeight) * static_cast<float>(i / c));
  return {x, y};
}

StoryGridLayout MakeStoryGridLayout(float canvasWidth, float canvasHeight, bool tablet, int templateCountPerLine,
                                    float templateSpacing, float paddingHead, float cellAspect) {
  StoryGridLayout l;
  l.countPerLine =
      tablet ? StoryGridLayout::kTabletCountPerLine : (templateCountPerLine >= 1 ? templateCountPerLine : 1);
  const float aspect = cellAspect > 0.f ? cellAspect : 1.f;
  const float c = static_cast<float>(l.countPerLine);
  l.spacing = canvasWidth / 1080.f * templateSpacing;
  l.paddingHead = paddingHead;
  // Width 1080, 2 cells per line and spacing 20 leave (1080 - (20 + 80)) / 2 = 490 per cell.
  l.cellWidth = (canvasWidth - (l.spacing * (c - 1.f) + 2.f * StoryGridLayout::kSideMargin)) / c;
  l.cellHeight = l.cellWidth / aspect;
  const float pitch = l.spacing + l.cellHeight;
  // At aspect 1 that cell has a pitch of 510, so a height of 1920 needs 4 lines, plus 1 makes 5.
  l.lines = pitch > 0.f ? static_cast<int>(std::ceil(canvasHeight / pitch)) + 1 : 1;
  l.poolSize = l.countPerLine * l.lines;
  return l;
}
