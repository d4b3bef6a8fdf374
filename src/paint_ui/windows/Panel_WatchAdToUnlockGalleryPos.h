#pragma once

#include "paint_ui/windows/Panel_WatchAdVideoTip.h"

// Before the video that unlocks a frame position of the picture room.
class Panel_WatchAdToUnlockGalleryPos : public Panel_WatchAdVideoTip {
 public:
  static constexpr const char* kRemindKey = "IsHideUnlockAdGalleryPosTip";

 protected:
  std::optional<RemindPreference> remindPreference() const override { return RemindPreference{kRemindKey, false}; }
};
