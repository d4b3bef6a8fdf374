#pragma once

#include <string>

#include "engine/core/handle.h"

class LV_AWindow;

// The one way to show a toast, and the tip that an ad token paid for a video. The text is a localisation key (a key
// the language table lacks is shown as it is). The toast window is made on the first toast and kept; both windows
// stay shown once shown, only their bubbles come and go.
class NoticeHelper {
 public:
  static constexpr const char* kNoticeWindow = "Panel_Notice";
  static constexpr const char* kAdTokenTipWindow = "Panel_AdTokenTip";

  // With isStartCoroutine the toast hides itself after `time` seconds of game time; without it, it stays until a
  // later toast's timer hides it. An empty text shows nothing.
  static void ShowNotcie(const std::string& text, bool isStartCoroutine = true, float time = 2.f);
  static void ShowAdNotReady() { ShowNotcie("The Ad is not ready.", true, 2.f); }
  static void ShowUseAdToken();

  // The toast window once made (null before).
  static LV_AWindow* window() { return m_window.Get(); }
  // The text of the last toast asked for (as shown, after localisation), for checks.
  static const std::string& LastShown();

 private:
  static inline engine::Handle<LV_AWindow> m_window;
};
