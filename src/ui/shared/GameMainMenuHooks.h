#pragma once

#include <functional>
#include <optional>

#include "framework/hubs/HubEnums.h"

// What the tab panels of other families ask of the main window's bottom menu: the selected tab and a tab's red
// dot. Set by the main window's family at start-up; both answer neutrally (no tab, nothing shown) while unset or
// while there is no main window.
struct GameMainMenuHooks {
  static inline std::function<std::optional<GameMainPanelType>()> selectedTab;
  static inline std::function<void(GameMainPanelType)> showRedPoint;

  static std::optional<GameMainPanelType> SelectedTab() { return selectedTab ? selectedTab() : std::nullopt; }
  static void ShowRedPoint(GameMainPanelType type) {
    if (showRedPoint) showRedPoint(type);
  }
};
