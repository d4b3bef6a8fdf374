#pragma once

#include <optional>
#include <string>

#include "framework/hubs/HubEnums.h"

// The --open-tab TYPE developer flag: TYPE joins the main window's tab list after the configured tabs (its button
// stays hidden) and is selected, as a tab switch would, once the main window shows. For Daily it also turns the
// daily road on: the data manager makes the daily agent, and the tab is built over it before it first shows.
struct OpenTabOption {
  std::string typeName;  // empty: no tab asked for

  // The panel type of a name ("Gallery", "Daily", "Mine", "Activity", "Story", "Discovery", "FaceBookAct").
  static std::optional<GameMainPanelType> ParseType(const std::string& name);
  // Before the app starts: the tab list and, for Daily, the daily agent. False for an unknown name.
  [[nodiscard]] bool Prepare() const;
  // Arms the switch for the frame the main window shows; nothing for an empty name.
  void Arm() const;
};
