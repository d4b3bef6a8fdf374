#pragma once

#include <functional>
#include <string>

#include "content/configuration/ConfigSections.h"

namespace engine {
class RectTransform;
}

// The facade of the app's platform actions (store rating, mail, sharing, social links, temporary files). Every
// operation is a single forward to the SDK manager, the share manager or the storage folders; it keeps no state.
// Main thread.
struct GameHelper {
  using ResultCallback = std::function<void(bool success)>;
  using Done = ResultCallback;

  // The share manager's operations, installed by its owner at start-up; each empty hook answers false.
  struct Share {
    std::function<bool(const std::string& pic)> isVideoExist;
    std::function<void(const std::string& pic, std::function<void(float)> progress, Done finish)> createVideo;
    std::function<void(const std::string& pic, Done done)> shareVideoToSocial;
    std::function<void(const std::string& pic, bool useChatWaterMark, Done done)> sharePicToSocial;
    std::function<void(const std::string& left, const std::string& right, bool useChatWaterMark, Done done)>
        shareLongPicToSocial;
    // Renders the comment bubble of a feed item over its picture, kept for the next chat share or save.
    std::function<bool(const TalkTextPosData& layout, const engine::RectTransform* item,
                       const engine::RectTransform* picture, const std::string& text)>
        prepareChatBubble;
    static Share& Get();
    static void Reset();
  };
  // The album saver's operation, installed by its owner at start-up; an empty hook saves nothing.
  struct Album {
    std::function<void(const std::string& pic)> savePicture;
    // The same with the prepared comment bubble stamped on it.
    std::function<void(const std::string& pic)> saveChatPicture;
    static Album& Get();
    static void Reset();
  };

  static void GotoComment();
  static void GotoEmail_ContactUs();
  static bool IsVideoExist(const std::string& picNameID);
  static void CreateVideo(const std::string& picNameID, std::function<void(float)> progress, Done finish);
  static void ShareVideoToSocial(const std::string& picNameID, Done done);
  static void SharePicToSocial(const std::string& picNameID, bool useChatWaterMark, Done done);
  static void ShareLongPicToSocial(const std::string& leftpicNameID, const std::string& rightpicNameID,
                                   bool useChatWaterMark, Done done);
  // Renders a comment bubble for the next chat share or save; false (nothing prepared) without a renderer or when it
  // could not draw.
  [[nodiscard]] static bool PrepareChatBubble(const TalkTextPosData& layout, const engine::RectTransform* item,
                                              const engine::RectTransform* picture, const std::string& text);
  static void OpenFaceBook(const std::string& url);
  // Saves the painted picture into the photo album.
  static void SavePictureToPhotoAlbum(const std::string& picNameID);
  // Saves the painted picture with the prepared comment bubble into the photo album.
  static void SaveChatPictureToPhotoAlbum(const std::string& picNameID);
  // Empties the temporary folder and the two video caches of the data folder (every start). Only what lies inside
  // them goes: a link is removed as a link, never followed, and a cache folder that is itself a link is left alone.
  // What could not be removed is logged and kept; the start goes on either way.
  static void ClearTempCacheFile();
  static void AutoPaintAll() {}
  static void AutoPaintCurrentSelectedGroup() {}
};
