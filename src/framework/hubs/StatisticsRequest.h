#pragma once

#include "framework/hubs/HubEvent.h"
#include "framework/hubs/StatisticsRequestArgs.h"

// Analytics reports asked for by the layers below the services (data agents, downloads, the painting): the
// services hear them and send them (StatisticsRequestListener). Nobody listening means nothing is sent. Main
// thread only; raise through RaiseEvent.
struct StatisticsRequest {
  static inline HubEvent<ImageClickReportArgs> onImageClick;
  static inline HubEvent<ConfigLoadReportArgs> onConfigLoad;
  static inline HubEvent<PaintStartReportArgs> onPaintStart;
  static inline HubEvent<PaintExitReportArgs> onPaintExit;
  static inline HubEvent<ItemUseReportArgs> onItemUse;
  static inline HubEvent<LikeReportArgs> onLike;
  static inline HubEvent<DownloadReportArgs> onDownload;
  static inline HubEvent<UserGroupNameReportArgs> onUserGroupName;
  static inline HubEvent<ImageExitReportArgs> onImageExit;
  static inline HubEvent<ShareTalkTextReportArgs> onShareTalkText;
  static inline HubEvent<GatedEventReportArgs> onGatedEvent;
  static inline HubEvent<CounterReachedReportArgs> onCounterReached;
  static inline HubEvent<PaintTimeAdvancedReportArgs> onPaintTimeAdvanced;
  static inline HubEvent<PictureFinishedReportArgs> onPictureFinished;
  static inline HubEvent<FinishedPicturesPatchReportArgs> onFinishedPicturesPatch;

  // Drops every handler of this hub (world reset).
  static void ClearAll();
};
