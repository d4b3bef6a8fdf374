#pragma once

#include <array>
#include <string>

#include "ads_analytics/ExposureViews.h"
#include "ads_analytics/LVEvent2.h"
#include "engine/core/behaviour.h"
#include "engine/core/handle.h"

namespace engine {
class RectTransform;
}

// The exposure watcher of one list cell: each uninterrupted period in which the cell lies fully inside its view's
// reference band for at least the centre's step sends one exposure event.
class LVEvent3 : public engine::Behaviour {
 public:
  StatisticsImageShowEventType ObjImageShowEventType = StatisticsImageShowEventType::none;
  engine::Handle<LVEvent2> mImageShowCenter;
  float mCheckStep = 2.f;
  float mCurSumTime = 0.f;
  bool lastTimeIsInCorner = false;
  LVEvent2::Corners mRefCorners{};

  // At the first run: the cell's rectangle, the centre (the statistics host's when none was given), its step and
  // the cell component of the view type, found through the family's registered lookup.
  void Start() override;
  void LateUpdate() override;
  // Bottom-left, top-left, top-right, bottom-right of the cell against the reference; equal counts as inside.
  static bool IsFullyInside(const LVEvent2::Corners& cell, const LVEvent2::Corners& ref);

  // The picture id last read from the cell component (it stays when the component is gone or was never found).
  const std::string& LastPictureId() const { return m_Reading.picId; }
  bool HasCellComponent() const { return static_cast<bool>(m_Cell.Get()); }

 private:
  // Reads the cell component; false when it shows no picture now.
  bool ReadCell();

  engine::Handle<engine::RectTransform> m_Rect;
  engine::Handle<engine::Component> m_Cell;
  const ExposureViews::CellLookup* m_Lookup = nullptr;
  ExposureCellReading m_Reading;
};
