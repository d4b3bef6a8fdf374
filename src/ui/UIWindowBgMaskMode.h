#pragma once

// The full-screen mask the window manager puts behind a window.
enum class UIWindowBgMaskMode : int {
  None = 0,    // no mask
  Normal = 1,  // a fully transparent mask that only catches input
  Black = 2,   // a black mask at the window's bgMaskAlpha
};
