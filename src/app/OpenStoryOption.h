#pragma once

#include <string>

// The --open-story NAME developer flag: once the main window has shown, opens story book NAME as the gallery's
// story banner would (the book slides in, the main window leaves); the live road follows from there.
struct OpenStoryOption {
  std::string storyName;  // empty: no book asked for

  // Arms the opening for a later frame; nothing for an empty name.
  void Arm() const;
  // Whether the main window is up and at rest.
  static bool MainWindowShown();
};
