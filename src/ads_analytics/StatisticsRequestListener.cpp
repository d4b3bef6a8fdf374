/*
 * Connects the signals of StatisticsRequest to the analytics classes. Each handler unpacks one
 * report and passes its fields to StatisticsHelper, EventMgr or CounterAnalytics, so the code that
 * raises a report needs no knowledge of them. The connections are kept in a static list that
 * outlives Register, and calling Register again replaces them. Reports normally flow one way, but
 * the last handler also writes a result back into its report.
 */
#include "ads_analytics/StatisticsRequestListener.h"

#include <memory>
#include <vector>

#include "ads_analytics/CounterAnalytics.h"
#include "ads_analytics/EventMgr.h"
#include "ads_analytics/StatisticsHelper.h"
#include "engine/core/scoped_connection.h"
#include "framework/hubs/StatisticsRequest.h"

namespace {

// The list is created on first use and lasts until the program ends, so the connections do not die
// when Register returns.
std::vector<engine::ScopedConnection>& Connections() {
  static std::vector<engine::ScopedConnection> connections;
  return connections;
}

}  // namespace

void StatisticsRequestListener::Register() {
  using R = StatisticsRequest;
  using SH = StatisticsHelper;
  auto& c = Connections();
  // Drops the connections of an earlier call. Without this, a second Register would store a new
  // set beside the old one.
  c.clear();
  // The handlers capture nothing, so they depend on no object's lifetime. They read through the
  // pointer without testing it, so a report must be raised with a non-null argument object.
  c.push_back(R::onImageClick.Connect(
      [](const std::shared_ptr<ImageClickReportArgs>& a) { SH::Send_ImageClick(a->type, a->picNameID); }));
  c.push_back(R::onConfigLoad.Connect(
      [](const std::shared_ptr<ConfigLoadReportArgs>& a) { SH::Send_ConfigLoad(a->configType, a->loadPhase); }));
  c.push_back(R::onPaintStart.Connect([](const std::shared_ptr<PaintStartReportArgs>& a) {
    SH::Send_PaintStart(a->picNameID, a->picClassName, a->startProgress);
  }));
  // Fields are passed by position and several neighbours share a type, so this order must follow
  // the parameter list of Send_PaintExit.
  c.push_back(R::onPaintExit.Connect([](const std::shared_ptr<PaintExitReportArgs>& a) {
    SH::Send_PaintExit(a->picNameID, a->picClassName, a->startProgress, a->endProgress, a->diffProgress,
                       a->hintSuccessCount, a->hintTotalCount, a->paintTime);
  }));
  c.push_back(R::onItemUse.Connect(
      [](const std::shared_ptr<ItemUseReportArgs>& a) { SH::Send_ItemUse(a->itemType, a->picNameID, a->roomID); }));
  c.push_back(
      R::onLike.Connect([](const std::shared_ptr<LikeReportArgs>& a) { SH::Send_Like(a->picNameID, a->type); }));
  c.push_back(R::onDownload.Connect([](const std::shared_ptr<DownloadReportArgs>& a) {
    SH::Send_Download(a->type, a->cdn, a->fileName, a->loadTime, a->realLoadTime, a->retryCount, a->error);
  }));
  c.push_back(R::onUserGroupName.Connect(
      [](const std::shared_ptr<UserGroupNameReportArgs>& a) { SH::Send_UserGroupName(a->groupName); }));
  // Goes to EventMgr rather than StatisticsHelper, as does the share text report below.
  c.push_back(R::onImageExit.Connect([](const std::shared_ptr<ImageExitReportArgs>& a) {
    EventMgr::SendImageExit(a->picNameID, a->leftBlockNumber, a->finishBlockNumber, a->percentage, a->time);
  }));
  c.push_back(R::onShareTalkText.Connect(
      [](const std::shared_ptr<ShareTalkTextReportArgs>& a) { EventMgr::SendShareTalkTex(a->picNameID, a->text); }));
  // The report brings its own configuration key, so the sender chooses the gate and this handler
  // only forwards it.
  c.push_back(R::onGatedEvent.Connect([](const std::shared_ptr<GatedEventReportArgs>& a) {
    SH::Send_FirebaseWithCheckConfig(a->value, a->configKey);
  }));
  c.push_back(R::onCounterReached.Connect([](const std::shared_ptr<CounterReachedReportArgs>& a) {
    CounterAnalytics::CounterReached(a->listKey, a->count, a->name, a->configKey);
  }));
  // Hands over the totals before and after the step rather than the difference, so the receiver
  // knows where the interval lies.
  c.push_back(R::onPaintTimeAdvanced.Connect([](const std::shared_ptr<PaintTimeAdvancedReportArgs>& a) {
    CounterAnalytics::PaintTimeAdvanced(a->secondsBefore, a->secondsAfter);
  }));
  c.push_back(R::onPictureFinished.Connect(
      [](const std::shared_ptr<PictureFinishedReportArgs>& a) { CounterAnalytics::PictureFinished(a->picNameID); }));
  c.push_back(R::onFinishedPicturesPatch.Connect([](const std::shared_ptr<FinishedPicturesPatchReportArgs>& a) {
    // Stores the result in the report itself. The pointer is shared and its target is not const,
    // so whoever raised the report can read counted through its own copy once this handler has
    // run.
    a->counted = CounterAnalytics::FinishedPicturesPatch();
  }));
}
