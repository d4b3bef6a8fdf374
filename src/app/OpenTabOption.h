#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "framework/hubs/HubEnums.h"

// The --open-tab TYPE developer flag: a main-window tab by its type name (Gallery, Daily, Mine, Activity, Story,
// Discovery, FaceBookAct). A type outside the configured tabs joins the tab list after them (its button stays
// hidden); once the main window shows, the tab is selected as a switch without its slide would.
struct OpenTabOption {
  std::optional<GameMainPanelType> type;  // none: no tab asked for

  static std::optional<GameMainPanelType> Parse(std::string_view name);
  static const char* NameOf(GameMainPanelType type);
  // The accepted names, for messages.
  static std::string Names();
  // Before the app starts: puts the type into the main window's extra tabs.
  void Prepare() const;
  // Arms the selection for a later frame; nothing without a type.
  void Arm() const;
};
