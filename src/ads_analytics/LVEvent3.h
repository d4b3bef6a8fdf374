#pragma once

#include <array>
#include <functional>
#include <string>

#include "ads_analytics/LVEvent2.h"
#include "engine/core/behaviour.h"
#include "engine/core/handle.h"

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
  // The cell's picture id, from the picture-name tag on the cell or below it (found at the first frame, looked for
  // again while there is none); the last id read stays when it answers nothing.
  std::string ReadPictureName();

  void Start() override;
  void LateUpdate() override;
  // Bottom-left, top-left, top-right, bottom-right of the cell against the reference; equal counts as inside.
  static bool IsFullyInside(const LVEvent2::Corners& cell, const LVEvent2::Corners& ref);

 private:
  std::string m_LastPicName;
  engine::Handle<engine::Component> m_nameTag;
};
