#pragma once

#include <string>

// The toast by its static calls, through the window manager.
class MessageTips {
 public:
  static void PreLoad();
  // Creates and shows the toast window when needed, then starts the tip on it.
  static void Show(const std::string& tips, float duration, float fadeInTime, float fadeOutTime);
  // Nothing without a window manager.
  static void Hide();
};
