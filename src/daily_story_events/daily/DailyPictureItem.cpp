/*
 * Compares a row's top and bottom edges, shifted by the scroll offset, with the limits of the
 * view.
 */
#include "daily_story_events/daily/DailyPictureItem.h"

DailyPictureItem::DailyPictureItem(DailyPictureItemEnum type, int smallCapacity)
    : m_type(type), m_capacity(type == DailyPictureItemEnum::SmallPics ? smallCapacity : 1) {}

bool DailyPictureItem::IsShow(float c, float topHeight, float bottomHeight) const {
  const float d = GetContentDistance();
  // The bottom edge is above the view: c = 500, d = 300 and height 150 give 50, over 0.
  if (c - d - m_height > -topHeight) return false;
  return c - d >= bottomHeight - m_canvasHeight;
}

bool DailyPictureItem::IsHideUpSide(float c, float topHeight) const {
  return c - GetContentDistance() - m_height > -topHeight;
}

bool DailyPictureItem::IsHideDownSide(float c, float bottomHeight, float screenHeight) const {
  return c - GetContentDistance() < bottomHeight - screenHeight;
}
