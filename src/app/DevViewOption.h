#pragma once

#include <string>
#include <string_view>

// The --dev-view NAME developer flag: once the main window shows, opens one of the developer views of screens
// that nothing in the app opens (each a host the screen's family provides; the table is in DevViewOption.cpp).
struct DevViewOption {
  std::string name;  // empty: no view asked for

  static bool Known(std::string_view name);
  // The accepted names, for messages.
  static std::string Names();
  // Before the app starts: what the view needs of the start-up.
  void Prepare() const;
  // Arms the view for a later frame; nothing for an empty name.
  void Arm() const;
  // Opens the view now; false (with a log line) for an unknown name or a host that could not open it.
  [[nodiscard]] static bool Open(std::string_view name);
};
