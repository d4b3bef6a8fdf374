#pragma once

#include <vector>
#include <string>

#include "engine/core/date_time.h"
#include "engine/core/handle.h"

class LV_DailyItem;

// The four kinds of rows of the daily list; a row view carries the kind of the rows it serves.
enum class DailyPictureItemEnum { MonthFlag = 0, CountDown = 1, BigPic = 2, SmallPics = 3 };

// How a list asks a row whether it lies inside the scroll view. c is the content's anchored y (its scroll offset),
// d the distance of the row's top edge from the top of the content.
class IDailyListRow {
 public:
  virtual ~IDailyListRow() = default;
  virtual float GetContentDistance() const = 0;
  virtual float GetLength() const = 0;
  virtual bool IsShow(float contentAnchorPosition, float topHeight, float bottomHeight) const = 0;
  virtual bool IsHideUpSide(float contentAnchorPosition, float topHeight) const = 0;
  virtual bool IsHideDownSide(float contentAnchorPosition, float bottomHeight, float screenHeight) const = 0;
  virtual bool IsHideLeftSide(float) const { return false; }
  virtual bool IsHideRightSide(float) const { return false; }
};

// One row of the daily list: its kind, its place in the column and, for picture rows, its days.
class DailyPictureItem : public IDailyListRow {
 public:
  DailyPictureItem(DailyPictureItemEnum type, int smallCapacity);

  DailyPictureItemEnum m_type;
  engine::Handle<LV_DailyItem> m_dailyObjItem;
  std::string m_monthText;
  engine::DateTime m_date;
  int m_capacity = 1;
  int m_length = 0;
  std::vector<engine::DateTime> m_dateList;
  float m_anchorPositionY = 0;
  float m_canlendarHeight = 0;
  float m_height = 0;
  bool m_fristPicHaveNewFlag = false;
  // The canvas height the visibility tests measure the screen with; taken when the row is made.
  float m_canvasHeight = 1920;

  float GetContentDistance() const override { return m_canlendarHeight - m_anchorPositionY; }
  float GetLength() const override { return m_height; }
  bool IsShow(float c, float topHeight, float bottomHeight) const override;
  bool IsHideUpSide(float c, float topHeight) const override;
  bool IsHideDownSide(float c, float bottomHeight, float screenHeight) const override;
};
