#pragma once

// The toast that tells the player no rewarded video is ready; it hides after 2 s.
struct AdNotReadyNotice {
  static constexpr const char* kText = "The Ad is not ready.";
  static void Show();
};
