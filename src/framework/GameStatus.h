#pragma once

// The app's run-time status flags.
struct GameStatus {
  // True while the developer tools paint a picture by themselves; the tap effect stays quiet meanwhile. Nothing in
  // this version sets it.
  static inline bool isNowPaintintByTestTools = false;
};
