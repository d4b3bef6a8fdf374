#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "framework/hubs/HubEvent.h"

// A window the window manager has just shown or hidden: its component and its class name.
struct WindowEventArgs {
  engine::Handle<engine::Component> window;
  std::string className;
};

// The window manager's show and hide reports, for the layers below the window system (the services cannot name a
// window class). The window manager raises them right after its own show and hide events. Main thread only.
struct WindowEvents {
  static inline HubEvent<WindowEventArgs> onWindowShown;
  static inline HubEvent<WindowEventArgs> onWindowHidden;

  static void ClearAll();
};
