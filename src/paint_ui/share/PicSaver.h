#pragma once

#include <string>

#include "engine/render/render_target.h"
#include "engine/render/texture2d.h"
#include "framework/LVSingleton.h"

namespace SDK {
enum class SavePhotoResult;
}

// Saves a finished picture into the photo album through the album save manager: the painted high-resolution file
// (or, while that does not exist yet, the replay of the same picture), a long picture's halves joined, or a picture
// with the comment bubble. The watermark is stamped unless the player removed it for that picture.
//
// A save from the replay waits for the next frame and holds the lock meanwhile: other saves are refused, and the
// lock is tested before the name is taken, so a refused save never renames the pending one (the pending save keeps
// its own name). Ids are checked with the storage name rule before any path. Main thread.
class PicSaver : public LVSingleton<PicSaver> {
 public:
  static constexpr int kReplaySaveSide = 1024;

  bool m_IsLock = false;
  std::string currentPicNameID = "123";

  void OnSaveToPhotoAlbumResult(SDK::SavePhotoResult result);
  void SavePictureToPhotoAlbum(const std::string& picNameID);
  void SaveChatPictureToPhotoAlbum(const std::string& picNameID);
  void SavePictureToPhotoAlbum(const std::string& picNameID, bool useWaterMark, bool useChatMark);
  void SaveLongPictureToPhotoAlbum(const std::string& left, const std::string& right);
  void SaveChatLongPictureToPhotoAlbum(const std::string& left, const std::string& right);
  void SaveLongPictureToPhotoAlbum(const std::string& left, const std::string& right, bool useWaterMark,
                                   bool useChatMark);
  void SaveTexture2D(const engine::Texture2DPtr& tex, bool useWaterMark);
  // The replay's render texture: with the watermark at its own size; without, the replay's aspect kept with the
  // longer side 1024 (a square gives 1024 x 1024).
  void SaveRT(const engine::RenderTargetPtr& rt, bool useWaterMark);

  // The size a replay save without the watermark takes.
  static std::pair<int, int> ReplaySaveSize(int width, int height);

  // Sets the album facade's save to this saver.
  static void Connect();

 protected:
  void OnInit() override;

 private:
  void _DoSaveTexToPhotoAlbum(const engine::Texture2DPtr& tex, const std::string& name);
};
