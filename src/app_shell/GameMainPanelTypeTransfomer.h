#pragma once

#include "framework/hubs/HubEnums.h"

// Converts between the main window's tab types and the bottom menu's types: the seven members match by position,
// and any value outside them gives Gallery.
struct GameMainPanelTypeTransfomer {
  static GameMainPanelType GetTransformedType(BottomMainMenuType type);
  static BottomMainMenuType GetTransformedType(GameMainPanelType type);
};
