#pragma once

#include "framework/hubs/HubEvent.h"
#include "framework/hubs/UIEventActionArgs.h"

// Offers on the paint screen and holiday-activity messages. Main thread only.
struct UIEventAction {
  static inline HubEvent<PopVideoClickArgs> onPopVideoClick;
  static inline HubEvent<PopVideoTimerEndArgs> onPopVideoTimerEnd;
  static inline HubEvent<PaintRoomToolCloseArgs> onPaintRoomToolClose;
  static inline HubEvent<ShowRewardPanelArgs> onShowRewardPanel;
  static inline HubEvent<ActivityRewardGetBtnClickArgs> onActivityRewardGetBtnClick;
  static inline HubEvent<FinishLoadChristmasActivityConfigArgs> onFinishLoadChristmasActivityConfig;
  static inline HubEvent<ActivityPictureEnterArgs> onActivityPictureEnter;    // not raised
  static inline HubEvent<UnLockActivityPictureArgs> onUnLockActivityPicture;  // not raised
  static inline HubEvent<ActivityPictureResumeArgs> onActivityPictureResume;  // not raised

  // How many hint offers in a row ran out untouched (kept by the paint screen).
  static inline int PopVideoUnuseCount = 0;

  static void ResetStatics();
  static void ClearAll();
};
