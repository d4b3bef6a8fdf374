/*
 * Adds up how long one list cell stays wholly inside its view's reference band and reports the
 * picture once that time reaches the step. Start resolves the rectangle, centre and cell lookup;
 * each LateUpdate then reads the cell, asks the centre for the current view and band, and moves
 * the timer.
 */
#include "ads_analytics/LVEvent3.h"

#include "ads_analytics/EventMgr.h"
#include "ads_analytics/statistics.h"
#include "engine/canvas/rect_transform.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"

bool LVEvent3::IsFullyInside(const LVEvent2::Corners& c, const LVEvent2::Corners& r) {
  return c[0].x >= r[0].x && c[0].y >= r[0].y &&  // bottom-left
         c[1].x >= r[1].x && c[1].y <= r[1].y &&  // top-left
         c[2].x <= r[2].x && c[2].y <= r[2].y &&  // top-right
         c[3].x <= r[3].x && c[3].y >= r[3].y;    // bottom-right
}

void LVEvent3::Start() {
  m_Rect = sceneObject()->GetComponent<engine::RectTransform>();
  if (!mImageShowCenter.Get() && m_Rect.Get())
    if (statistics* host = statistics::InstanceNotAutoCreate()) mImageShowCenter = host->GetStatisticsImageShow();
  if (LVEvent2* centre = mImageShowCenter.Get()) mCheckStep = centre->mCheckStep;
  m_Lookup = ExposureViews::Cell(ObjImageShowEventType);
  if (m_Lookup) m_Cell = m_Lookup->find(*sceneObject());
}

bool LVEvent3::ReadCell() {
  if (engine::Component* cell = m_Cell.Get(); cell && m_Lookup) m_Lookup->read(*cell, m_Reading);
  return !m_Reading.picId.empty();
}

void LVEvent3::LateUpdate() {
  using T = StatisticsImageShowEventType;
  if (ObjImageShowEventType == T::none || ObjImageShowEventType == T::finishFeature) return;
  // A cell with no picture or a painted one returns before the timer code, so its sum is held, not
  // reset.
  if (!ReadCell() || m_Reading.painted) return;
  LVEvent2* centre = mImageShowCenter.Get();
  if (centre && centre->CurrentType() != ObjImageShowEventType) return;      // another view is shown: time is kept
  if (centre) centre->ReferenceCorners(ObjImageShowEventType, mRefCorners);  // unknown: the last corners stay
  engine::RectTransform* rect = m_Rect.Get();
  if (rect && IsFullyInside(rect->world_corners(), mRefCorners)) {
    mCurSumTime += static_cast<float>(engine::Time::Delta());
  } else {
    mCurSumTime = 0.f;
    lastTimeIsInCorner = false;
  }
  // With a step of 1 and frames of 0.5 the second frame sends. The flag then blocks further sends
  // until the cell leaves the band, which clears both flag and sum.
  if (mCurSumTime >= mCheckStep && !lastTimeIsInCorner) {
    lastTimeIsInCorner = true;
    EventMgr::SendImageExposure(m_Reading.picId);
  }
}
