#pragma once

#include <functional>
#include <string>

// The facade of the app's platform actions (store rating, mail, sharing, social links, temporary files).
struct GameHelper {
  using ResultCallback = std::function<void(bool success)>;

  // Opens this app's page of the platform store.
  static void GotoComment();
  // Opens a mail to the makers.
  static void GotoEmail_ContactUs();
  // Empties the temporary folder and the video caches (every start).
  static void ClearTempCacheFile();
  // Whether the picture's playback video was already made.
  static bool IsVideoExist(const std::string& picNameID);
  // Shares the playback video; the callback gets whether it was shared.
  static void ShareVideoToSocial(const std::string& picNameID, ResultCallback onResult);
  // Shares the painted picture; the callback gets whether it was shared.
  static void SharePicToSocial(const std::string& picNameID, bool useChatWaterMark, ResultCallback onResult);
  // Saves the painted picture into the photo album.
  static void SavePictureToPhotoAlbum(const std::string& picNameID);
};
