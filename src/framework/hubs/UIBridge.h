/*
 * Gives the screens and their controller one process-wide set of typed events, so that neither
 * side needs a pointer to the other. Each member is static inline, which makes it a single object
 * however many source files include the header. The payload type fixes what a raiser must supply
 * and a listener receives.
 */
#pragma once

#include "framework/hubs/HubEvent.h"
#include "framework/hubs/UIBridgeArgs.h"

// Screen transitions and picture taps between the screens and the screen-flow controller. Main thread only.
struct UIBridge {
  static inline HubEvent<PictureItemClickArgs> onPictureItemClick;
  static inline HubEvent<StoryPicClickArgs> onStoryPicClick;
  static inline HubEvent<DetailViewBtnClickArgs> onDetailViewBtnClick;
  static inline HubEvent<LoadPaintPictureFinishedArgs> onLoadPaintPictureFinished;
  static inline HubEvent<RequestExitLoadingViewArgs> onRequestExitLoadingView;
  static inline HubEvent<LoadingViewExitArgs> onLoadingViewExit;
  // The before and after events of an exit share one payload type, so a listener knows the phase
  // by which event it subscribed to, not from the record.
  static inline HubEvent<PaintViewExitArgs> onBeforePaintViewExit;
  static inline HubEvent<PaintViewExitArgs> onAfterPaintViewExit;
  static inline HubEvent<PaintFinishViewExitArgs> onBeforePaintFinishViewExit;
  static inline HubEvent<PaintFinishViewExitArgs> onAfterPaintFinishViewExit;
  static inline HubEvent<ReplayFinishArgs> onReplayFinished;
  static inline HubEvent<DeletePictureArgs> onAfterDeletePicture;
  static inline HubEvent<SettingValueChangedArgs> onSettingValueChanged;
  static inline HubEvent<StoryDetailViewHandHideArgs> onStoryDetailViewHandHide;
  static inline HubEvent<StoryDetailViewAfterShowArgs> onStoryDetailViewAfterShow;
  static inline HubEvent<ChangePanelStartArgs> onChangePanelStart;
  static inline HubEvent<ChangePanelEndArgs> onChangePanelEnd;
  static inline HubEvent<PictureItemClickArgs> onStoryPictuceRepaintClick;  // not raised

  static void ClearAll();
};
