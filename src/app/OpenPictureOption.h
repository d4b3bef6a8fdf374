#pragma once

#include <string>

// The --open-picture ID developer flag: once the start-up load is done and the start-up window has given way, it
// raises the click a gallery cell raises for that picture, so the flow controller takes it through the loading
// window to the paint screen as a player's tap would.
struct OpenPictureOption {
  std::string pictureId;  // empty: no picture asked for

  // Arms the click for a later frame; nothing for an empty id.
  void Arm() const;
  // Whether the app is ready for the click now (the data loaded, no start-up window).
  static bool ReadyForClick();
  // The gallery cell's click for `pictureId`: the image-start analytics, then the click itself.
  static void Click(const std::string& pictureId);
};
