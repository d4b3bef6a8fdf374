#pragma once

#include "paint_ui/windows/Panel_UseCoinTip.h"

// The ad-token offer shown over the picture room: the room's joystick is hidden while it shows.
class Panel_WatchAdLimitTip : public Panel_UseCoinTip {
 public:
  static constexpr const char* kRemindKey = "IsHideUnlockAdGalleryWallTip";

 protected:
  std::optional<RemindPreference> remindPreference() const override { return RemindPreference{kRemindKey, false}; }
  void OnBeforeShow(const LV_WindowParamPtr& showData) override;
  void OnBeforeHide(const LV_WindowParamPtr& hideData) override;
};
