#pragma once

#include <string>

// What the notice helper asks of the two notice windows, which belong to the home family and are opened by class
// name ("Panel_Notice", "Panel_AdTokenTip"): the window component implements the matching contract.
class INoticeWindow {
 public:
  virtual ~INoticeWindow() = default;
  // Shows `text` (a text key, localised) in the bubble; with `isStartCoroutine` the bubble hides `time` seconds of
  // game time after the last such call. An empty text changes nothing.
  virtual void __ShowNotice(const std::string& text, bool isStartCoroutine, float time) = 0;
};

class IAdTokenTipWindow {
 public:
  virtual ~IAdTokenTipWindow() = default;
  // Shows the player's ad-token balance in the bubble, hidden again after `time` seconds with `isStartCoroutine`.
  virtual void __ShowNotice(bool isStartCoroutine, float time) = 0;
};
