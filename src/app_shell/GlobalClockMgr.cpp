#include "app_shell/GlobalClockMgr.h"

#include "ads_analytics/AnalyticsEnvironment.h"
#include "content/catalogue/DataHelper.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "storage/LV_PlayerSaveConfig.h"

void GlobalClockMgr::OnInit() {
  auto& env = AnalyticsEnvironment::Get();
  env.setPainting = [](bool on) {
    if (GlobalClockMgr* clock = InstanceNotAutoCreate()) clock->Painting = on;
  };
  env.startPaintingClock = [](const std::string& pic, double realTime) {
    if (GlobalClockMgr* clock = InstanceNotAutoCreate()) {
      clock->current_picName = pic;
      clock->start_timeSpane = realTime;
    }
  };
  env.stopPaintingClock = [](const std::string& pic) {
    GlobalClockMgr* clock = InstanceNotAutoCreate();
    return clock ? clock->OnSaveTime2EndImage(pic) : 0;
  };
}

void GlobalClockMgr::OnSaveTime2StartImage(const std::string& picName) {
  current_picName = picName;
  start_timeSpane = engine::Time::Real();
}

int GlobalClockMgr::OnSaveTime2EndImage(const std::string& picName) {
  if (picName != current_picName) {
    LOG_ERROR("错误的图片消费时间");
    return 0;
  }
  const double now = engine::Time::Real();
  MyPictureInfo* record = DataHelper::GetMyPic(picName);
  if (!record) {
    start_timeSpane = now;
    return 0;
  }
  // Away from the app the pause already ended the stretch: what lies between the pause and now is not painting.
  const double elapsed = m_InBackground ? 0.0 : now - start_timeSpane;
  if (elapsed > 0) record->usedtime += static_cast<int32_t>(elapsed);
  start_timeSpane = now;
  return record->usedtime;
}

void GlobalClockMgr::OnApplicationPause(bool paused) {
  // A repeated report changes nothing: a second pause must not count the time since the first.
  if (paused == m_InBackground) return;
  if (paused) {
    if (Painting) OnSaveTime2EndImage(current_picName);
    m_InBackground = true;
  } else {
    m_InBackground = false;
    if (Painting) start_timeSpane = engine::Time::Real();
  }
}
