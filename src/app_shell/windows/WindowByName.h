#pragma once

#include <string_view>

class LV_AWindow;

// The app shell's windows open the screens of the families above it by registered class name.
namespace window_by_name {

// Loads the window (built, hidden) so its first show is quick; null with a warning for a class nobody registered.
LV_AWindow* PreLoad(std::string_view className);
// Shows the window without parameters; null with a warning for an unknown class.
LV_AWindow* Show(std::string_view className);

}  // namespace window_by_name
