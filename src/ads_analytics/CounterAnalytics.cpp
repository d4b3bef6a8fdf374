/*
 * Matches counters and paint time against remotely configured lists and turns finished pictures
 * into user properties, all sent through StatisticsHelper. The lists are read from
 * AnalyticsEnvironment on each call, so a call made while a list is absent sends nothing. A single
 * picture is reported at once, while a whole save goes through a coroutine that spreads the class
 * properties over time.
 */
#include "ads_analytics/CounterAnalytics.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "ads_analytics/AnalyticsEnvironment.h"
#include "ads_analytics/StatisticsHelper.h"
#include "engine/core/routine.h"
#include "framework/CoroutineCtr.h"

namespace {

using SH = StatisticsHelper;

// The list is taken by value because the routine can outlive the call that starts it. Totals go
// out first, zero totals are skipped, and classes keep the order in which they first appear.
engine::Routine PatchRoutine(std::vector<PicStatInfo> finished) {
  int pictures = 0, rooms = 0;
  std::vector<std::pair<std::string, int>> perClass;
  for (const auto& pic : finished) {
    rooms += pic.finishedRoomCount;
    ++pictures;
    auto it = std::find_if(perClass.begin(), perClass.end(), [&](const auto& c) { return c.first == pic.className; });
    if (it == perClass.end()) perClass.emplace_back(pic.className, 1);
    else ++it->second;
  }
  if (pictures > 0) SH::SendAddProperty_FinishPic(pictures);
  if (rooms > 0) SH::SendAddProperty_FinisnRoomCount(rooms);
  for (const auto& [name, count] : perClass) {
    SH::SendAddProperty_FinishPicInPicClass(name, count);
    co_yield engine::WaitSeconds{0.5};
  }
}

}  // namespace

void CounterAnalytics::CounterReached(const std::string& listKey, int count, const std::string& name,
                                      const std::string& configKey) {
  auto values = AnalyticsEnvironment::Get().firebaseInts(listKey);
  if (!values) return;
  for (int v : *values) {
    if (v == count) {
      SH::Send_FirebaseWithCheckConfig(name + "_" + std::to_string(v), configKey);
      return;
    }
  }
}

void CounterAnalytics::PaintTimeAdvanced(float secondsBefore, float secondsAfter) {
  auto minutes = AnalyticsEnvironment::Get().firebaseInts("image_paint_time");
  if (!minutes) return;
  for (int v : *minutes) {
    float mark = static_cast<float>(v) * 60.f;
    // A mark of 5 is 300 seconds: going from 299.5 to 300.2 sends it, and the next tick starts
    // above it, so it is not repeated.
    if (secondsBefore < mark && secondsAfter >= mark) {
      SH::Send_FirebaseWithCheckConfig("image_paint_time_" + std::to_string(v), "image_paint_time_hours");
      return;  // at most one threshold per tick
    }
  }
}

void CounterAnalytics::PictureFinished(const std::string& picNameID) {
  if (auto record = AnalyticsEnvironment::Get().picRecord(picNameID)) {
    SH::SendAddProperty_FinishPic(1);
    SH::SendAddProperty_FinishPicInPicClass(record->className, 1);
    SH::SendAddProperty_FinisnRoomCount(record->finishedRoomCount);
  }
}

bool CounterAnalytics::FinishedPicturesPatch() {
  std::optional<std::vector<PicStatInfo>> finished = AnalyticsEnvironment::Get().finishedPictures();
  if (!finished) return false;
  // A save without finished pictures starts no routine but still returns true.
  if (!finished->empty()) CoroutineCtr::DoCoroutine(PatchRoutine(std::move(*finished)));
  return true;
}
