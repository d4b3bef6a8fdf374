#pragma once

#include "paint_ui/windows/Panel_WatchAdVideoTip.h"

// Before the video that removes the watermark.
class Panel_RemoveWaterMarkTip : public Panel_WatchAdVideoTip {
 public:
  static constexpr const char* kRemindKey = "IsHideWatchAdRemoveMark";

 protected:
  std::optional<RemindPreference> remindPreference() const override { return RemindPreference{kRemindKey, false}; }
};
