#pragma once

#include <string>

// The one way to show a toast: the text is a localisation key (a key the language table lacks is shown as it is).
// The kept notice window of the home screens takes this over when it comes; until then the toast of the window
// system shows it.
class NoticeHelper {
 public:
  static constexpr float kFadeSeconds = 0.2f;
  // With isStartCoroutine the toast hides itself after `time` seconds; without it, it stays until the next one.
  static void ShowNotcie(const std::string& text, bool isStartCoroutine, float time);
  static void ShowAdNotReady();
  // The text of the last toast asked for (as shown, after localisation), for checks.
  static const std::string& LastShown();
};
