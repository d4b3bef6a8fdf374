#pragma once

#include <functional>
#include <string>
#include <utility>

#include "engine/core/vector.h"

// The least forms of the seams whose real owner comes with a later piece of the app (a window, the gallery, the
// paint screen, the push scheduler). Each does the least that keeps the app honest and logs one line when used
// (the polled ones on their first use only), so a run shows what is still missing. The composition root sets them;
// the seam list names each one, and the piece that brings the owner replaces it.
namespace least_form {

inline constexpr const char* kBonusTip = "least_form::BonusTipAsLogLine";
inline constexpr const char* kNoPictureRoom = "least_form::NeverInPictureRoom";
inline constexpr const char* kShareManager = "least_form::ShareNotAvailable";
inline constexpr const char* kPicSaver = "least_form::AlbumSaveNotAvailable";
inline constexpr const char* kShareManagerInit = "least_form::ShareManagerNotAvailable";

// The bonus reward's window: logged, the reward is not taken (the watch button that would take it does not exist).
void BonusTipAsLogLine(const std::string& picName, std::function<void()> onWatch);
// The rating prompt asks whether the player is in the 3D picture room; until the room exists, never.
bool NeverInPictureRoom();
// Sharing and the playback video until the share manager exists: each answers "not available" (false) with one
// log line.
bool ShareNotAvailableVideoExists(const std::string& picName);
void ShareNotAvailableCreateVideo(const std::string& picName, std::function<void(float)> progress,
                                  std::function<void(bool)> finish);
void ShareNotAvailableVideo(const std::string& picName, std::function<void(bool)> done);
void ShareNotAvailablePicture(const std::string& picName, bool useChatWaterMark, std::function<void(bool)> done);
void ShareNotAvailableLongPicture(const std::string& left, const std::string& right, bool useChatWaterMark,
                                  std::function<void(bool)> done);
// Saving a picture into the photo album until the album saver exists: one log line, nothing saved.
void AlbumSaveNotAvailable(const std::string& picName);

// The share manager is not made until sharing exists: the game manager's start-up step says so.
void ShareManagerNotAvailable();

// Sets every least form above on its seam.
void SetAll();

}  // namespace least_form
