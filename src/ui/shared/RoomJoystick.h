#pragma once

#include <functional>

// The picture room's joystick, which a popup over the room hides while it shows. The room sets `showJoy` when it
// exists; outside the room nobody holds a joystick and the call does nothing.
struct RoomJoystick {
  static inline std::function<void(bool show)> showJoy;

  static void ShowJoy(bool show) {
    if (showJoy) showJoy(show);
  }
};
