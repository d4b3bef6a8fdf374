/*
 * Prepares the statistics objects when the singleton initialises and passes events on. The static
 * senders raise hub events and need no instance, while SendAdShowRate calls the sender this object
 * owns, which OnInit creates.
 */
#include "ads_analytics/statistics.h"

#include "ads_analytics/StatisticsHelper.h"
#include "ads_analytics/StatisticsSender.h"
#include "framework/GlobalData.h"
#include "framework/hubs/GameResponse.h"
#include "framework/hubs/StatisticsActionImageShow.h"

void statistics::OnInit() {
  StatisticsSender::InitBaseData();
  // The new-user flag is read when the event fires, not at connection time. The connection is kept
  // in a member because its lifetime is tied to that object.
  dataInit_ = GameResponse::Common::onDataInitFinish.Connect([](const std::shared_ptr<DataInitFinishArgs>&) {
    if (GlobalData::isNewUser) StatisticsHelper::SendAddProperty_FirstOpenGame();
  });
  mStatisticsImageShow = sceneObject()->GetComponent<LVEvent2>();
  // A component already on the object is reused, so a second one is added only when none is found.
  if (!mStatisticsImageShow) mStatisticsImageShow = sceneObject()->AddComponent<LVEvent2>();
  if (!mStatisticsAdShowRate) mStatisticsAdShowRate = std::make_unique<LVEvent1>();
}

void statistics::SendImageFunnelNormalEvent(const std::string& picID,
                                            StatisticsImageFunnelOperationNormalType operation,
                                            const std::string& eventId) {
  auto& e = StatisticsActionImageShow::onStatisticsImageShowNormalSend;
  // With no handler connected the event is dropped, not queued, so listeners have to connect
  // before the first send.
  if (e.HasHandlers()) e.Raise(picID, operation, eventId);
}

void statistics::SendImageFunnelSpecialEvent(const std::string& picID,
                                             StatisticsImageFunnelOperationSpecialType operation,
                                             const std::string& eventId) {
  auto& e = StatisticsActionImageShow::onStatisticsImageShowSpecialSend;
  if (e.HasHandlers()) e.Raise(picID, operation, eventId);
}

void statistics::SendonStoryBookEvent(const std::string& storyName, StatisticsStoryBookOperationType operation) {
  auto& e = StatisticsActionImageShow::onStatisticsStoryBookSend;
  if (e.HasHandlers()) e.Raise(storyName, operation);
}

void statistics::SendAdShowRate(LVEvent1::ObjectProValue objectProValue, LVEvent1::ScenesProValue scenesProValue) {
  // Before OnInit has run there is no sender, and the call does nothing.
  if (mStatisticsAdShowRate) mStatisticsAdShowRate->SendAdShowRate(objectProValue, scenesProValue);
}
