#pragma once

#include <string>

#include "ui/MessageBoxContent.h"

class LVWindow_MessageBox;

// The message box by its static calls: each show goes through the window manager in the bag "MessageBoxData"
// under "contentData". A show while the box is shown (or still hiding) is refused by the manager: that request's
// text and callbacks are dropped.
class MessageBox {
 public:
  static void PreLoad();
  // Two buttons, no later callbacks, animated.
  static void Show(const std::string& content, MessageBoxContent::Callback onOkClick,
                   MessageBoxContent::Callback onNoClick, bool autoCloseWhenClickButton);
  // The OK button alone.
  static void ShowWith1Button(const std::string& content, MessageBoxContent::Callback onOkClick,
                              bool autoCloseWhenClickButton);
  static void Show(const MessageBoxContent& contentData, bool animate);
  // Nothing without a window manager.
  static void Hide(bool animate);
};
