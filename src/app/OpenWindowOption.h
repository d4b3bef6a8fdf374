#pragma once

#include <string>
#include <vector>

#include "ui/LV_WindowParam.h"

// The --open-window CLASS [--window-param KEY=TEXT | KEY:int=N]... developer flag: shows any registered window
// through the window manager with that parameter bag, so a window no flow opens yet can be seen and driven.
struct OpenWindowOption {
  std::string className;            // empty: no window asked for
  std::vector<std::string> params;  // as given, checked by ParseWindowParams

  // The bag of the params (values are strings, or ints for "KEY:int=N"); null with `error` set for a bad one.
  static LV_WindowParamPtr ParseWindowParams(const std::vector<std::string>& params, std::string& error);
  // Shows the window (animated, as a flow would); false with `error` set for an unknown class, bad params or a
  // show that gave no window.
  [[nodiscard]] bool Open(std::string& error) const;
  // Once the start-up has shown the main window, brings the opened window in front of it again: a screen of the
  // main window's layer shown at start would otherwise end up under the start-up's own windows.
  void KeepInFront() const;
};
