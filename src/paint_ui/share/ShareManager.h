#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/scoped_connection.h"
#include "framework/LVSingleton.h"

// Turns a finished painting into what the share sheet sends: the painted picture as a PNG (watermarked unless the
// player removed it for that picture, optionally with the comment bubble), a long picture's two halves joined, or
// the painting's time-lapse video, which the host's video maker builds from the replay's recorded frames. One video
// build is followed at a time: a new build takes over both listeners.
//
// Every picture id is checked with the storage name rule before any path is built: a refused id shares nothing and
// logs once. A video never outlives its painting: "{id}.mp4" is deleted when the picture is finished anew,
// restarted or deleted. Main thread.
class ShareManager : public LVSingleton<ShareManager> {
 public:
  using Done = std::function<void(bool)>;
  static constexpr int kVideoFps = 16;
  static constexpr int kEndingFps = 30;
  static constexpr float kLastFrameStayTime = 1.4f;
  static constexpr const char* kEndingImageNamePrefix = "VF1_";

  std::function<void(float)> m_CreateVideo_ProgressCallback;
  std::function<void(bool)> m_CreateVideo_FinishCallback;

  bool IsVideoExist(const std::string& picNameID) const;
  void CreateVideo(const std::string& picNameID, std::function<void(float)> progressCallback, Done finishCallback);
  void OnCreateVideoProgressCallback(float progress);
  void OnCreateVideoResultCallback(bool success);
  void ShareVideoToSocial(const std::string& picNameID, Done onFinish);
  void SharePicToSocial(const std::string& picNameID, bool useChatWaterMark, Done onFinish);
  void SharePicToSocial(const std::string& picNameID, bool useWaterMark, bool useChatWaterMark, Done onFinish);
  void ShareLongPicToSocial(const std::string& left, const std::string& right, bool useChatWaterMark, Done onFinish);
  void ShareLongPicToSocial(const std::string& left, const std::string& right, bool useWaterMark, bool useChatWaterMark,
                            Done onFinish);
  std::vector<std::uint8_t> PaintWaterMark(const std::vector<std::uint8_t>& bytes);
  std::vector<std::uint8_t> PaintChatWaterMark(const std::vector<std::uint8_t>& bytes);
  void CheckAndCreateVideoEndingFrameImagesIfNeed() {}

  // The ending settings the host is given for the picture, as text.
  static std::string EndingSettings(bool wallpaper);
  // The shared picture file of an id ("{id}.png", "{id}_chat.png"); empty for a refused id.
  static std::string SharePicturePath(const std::string& picNameID, bool chat);
  // Deletes the cached video of the id (a refused id: nothing).
  static void DeleteVideo(const std::string& picNameID);

  // Sets the share facade's operations, the game manager's share-manager step, and the video clean-up listeners.
  static void Connect();

 protected:
  void OnInit() override;

 private:
  void _DoSharePicToSocial(const std::string& picNameID, std::vector<std::uint8_t> bytes, bool useWaterMark,
                           bool useChatWaterMark, Done onFinish);
  void ListenToTheHost();

  std::vector<engine::ScopedConnection> m_Connections;
};
