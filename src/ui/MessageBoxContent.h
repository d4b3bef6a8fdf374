#pragma once

#include <functional>
#include <string>

// What one show of the message box says and does. The text is shown as given (callers pass localised text). The
// click callbacks run right after their button's click; the later ones run once the box has finished hiding after
// being closed by that button. Null callbacks are left out.
struct MessageBoxContent {
  using Callback = std::function<void()>;

  bool okBtnOnly = false;
  std::string content;
  Callback onOkClick;
  Callback onNoClick;
  Callback onOkClick_later;
  Callback onNoClick_later;
  bool autoCloseWhenClickButton = true;
};
