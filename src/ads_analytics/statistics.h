#pragma once

#include <memory>
#include <string>

#include "ads_analytics/LVEvent1.h"
#include "ads_analytics/LVEvent2.h"
#include "engine/core/handle.h"
#include "engine/core/scoped_connection.h"
#include "framework/SceneSingleton.h"

// The newer analytics layer's host: the exposure centre on its own object, the ad-show-rate sender, and the
// entry points that raise the funnel hub events.
class statistics : public SceneSingleton<statistics> {
 public:
  engine::Handle<LVEvent2> mStatisticsImageShow;
  std::unique_ptr<LVEvent1> mStatisticsAdShowRate;

  static void SendImageFunnelNormalEvent(const std::string& picID, StatisticsImageFunnelOperationNormalType operation,
                                         const std::string& eventId = "");
  static void SendImageFunnelSpecialEvent(const std::string& picID, StatisticsImageFunnelOperationSpecialType operation,
                                          const std::string& eventId = "");
  static void SendonStoryBookEvent(const std::string& storyName, StatisticsStoryBookOperationType operation);
  void SendAdShowRate(LVEvent1::ObjectProValue objectProValue, LVEvent1::ScenesProValue scenesProValue);
  LVEvent2* GetStatisticsImageShow() const { return mStatisticsImageShow.Get(); }

 protected:
  void OnInit() override;

 private:
  engine::ScopedConnection dataInit_;
};
