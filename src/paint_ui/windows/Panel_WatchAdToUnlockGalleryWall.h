#pragma once

#include "engine/core/handle.h"
#include "paint_ui/windows/Panel_UseCoinTip.h"

namespace engine {
class Text;
}

// Paying ad tokens for a wall of the picture room: the price from the bag's "coin" and the player's balance.
class Panel_WatchAdToUnlockGalleryWall : public Panel_UseCoinTip {
 public:
  static constexpr const char* kRemindKey = "IsHideUnlockAdGalleryWallTip";

  engine::Handle<engine::Text> useCoinText;
  engine::Handle<engine::Text> currentCoinText;
  int coin = 0;

 protected:
  std::optional<RemindPreference> remindPreference() const override { return RemindPreference{kRemindKey, false}; }
  void OnBeforeShow(const LV_WindowParamPtr& showData) override;
};
