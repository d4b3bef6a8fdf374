#pragma once

#include "paint_ui/windows/Panel_WatchAdVideoTip.h"

// Before the video that unlocks a picture.
class Panel_WatchAdToUnlockPic : public Panel_WatchAdVideoTip {
 public:
  static constexpr const char* kRemindKey = "IsHideUnlockAdPicTip";

 protected:
  std::optional<RemindPreference> remindPreference() const override { return RemindPreference{kRemindKey, false}; }
};
