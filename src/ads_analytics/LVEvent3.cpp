#include "ads_analytics/LVEvent3.h"

#include "ads_analytics/AnalyticsEnvironment.h"
#include "ads_analytics/EventMgr.h"
#include "ads_analytics/IExposurePictureName.h"
#include "engine/canvas/rect_transform.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"

bool LVEvent3::IsFullyInside(const LVEvent2::Corners& c, const LVEvent2::Corners& r) {
  return c[0].x >= r[0].x && c[0].y >= r[0].y &&  // bottom-left
         c[1].x >= r[1].x && c[1].y <= r[1].y &&  // top-left
         c[2].x <= r[2].x && c[2].y <= r[2].y &&  // top-right
         c[3].x <= r[3].x && c[3].y >= r[3].y;    // bottom-right
}

std::string LVEvent3::ReadPictureName() {
  if (!m_nameTag.Get()) {
    for (engine::Component* c : sceneObject()->GetComponentsInChildren<engine::Component>(true))
      if (dynamic_cast<IExposurePictureName*>(c)) {
        m_nameTag = c;
        break;
      }
  }
  auto* tag = dynamic_cast<IExposurePictureName*>(m_nameTag.Get());
  return tag ? tag->GetPicName() : std::string();
}

void LVEvent3::Start() {
  if (LVEvent2* centre = mImageShowCenter.Get()) mCheckStep = centre->mCheckStep;
}

void LVEvent3::LateUpdate() {
  using T = StatisticsImageShowEventType;
  if (ObjImageShowEventType == T::none || ObjImageShowEventType == T::finishFeature) return;
  if (std::string id = ReadPictureName(); !id.empty()) m_LastPicName = std::move(id);
  if (m_LastPicName.empty() || AnalyticsEnvironment::Get().isPicturePainted(m_LastPicName)) return;
  LVEvent2* centre = mImageShowCenter.Get();
  if (centre && centre->CurrentType() != ObjImageShowEventType) return;  // another view is shown: time is kept
  auto* rect = sceneObject()->GetComponent<engine::RectTransform>();
  if (centre) centre->ReferenceCorners(ObjImageShowEventType, mRefCorners);  // unknown: the last corners stay
  if (rect && IsFullyInside(rect->world_corners(), mRefCorners)) {
    mCurSumTime += static_cast<float>(engine::Time::Delta());
  } else {
    mCurSumTime = 0.f;
    lastTimeIsInCorner = false;
  }
  if (mCurSumTime >= mCheckStep && !lastTimeIsInCorner) {
    lastTimeIsInCorner = true;
    EventMgr::SendImageExposure(m_LastPicName);
  }
}
