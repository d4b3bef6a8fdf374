#pragma once

#include "paint_ui/windows/Panel_WatchAdVideoTip.h"

// Before the video that buys a hint. Its key says "remind me", the opposite of the mark.
class Panel_WatchAdToGetHint : public Panel_WatchAdVideoTip {
 public:
  static constexpr const char* kRemindKey = "IsRemindWatchAd";

 protected:
  std::optional<RemindPreference> remindPreference() const override { return RemindPreference{kRemindKey, true}; }
};
