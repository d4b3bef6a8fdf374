#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/SceneSingleton.h"

namespace engine {
class Texture2D;
}

// Puts a finished picture into the device's photo album "QuenlowPicture". Without the storage permission a message
// box explains it and its OK button opens the app's settings page (or says "Failed" where there is none); a save
// shows a toast, and a saved picture counts in the player's attributes and opens the confirmation popup.
class ThirdSaveMgr : public SceneSingleton<ThirdSaveMgr> {
 public:
  static constexpr const char* kAlbumName = "QuenlowPicture";
  static constexpr const char* kDefaultExtension = ".png";
  static constexpr const char* kPermissionMessageKey = "Storage access is needed to download your picture!";
  static constexpr const char* kSavedToast = "Image saved successfully!";
  static constexpr const char* kSaveFailedToast = "Image save failed!";
  static constexpr const char* kNoSettingsToast = "Failed";
  static constexpr float kToastSeconds = 2.f;

  // The album saver's entry; the file name is the picture id.
  void SaveToGallery(const engine::Texture2D* tex, const std::string& fileName);
  // Encoded image bytes saved as they are, under the name as given.
  void SaveToGallery(const std::vector<std::uint8_t>& content, const std::string& fileName);

  // The name with ".png" appended unless it already ends in ".png" or ".jpg".
  static std::string WithImageExtension(const std::string& fileName);

 protected:
  void OnInit() override {}

 private:
  static void ShowPermissionMessage();
};
