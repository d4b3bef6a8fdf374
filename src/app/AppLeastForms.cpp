#include "app/AppLeastForms.h"

#include <atomic>

#include "ads_analytics/AnalyticsEnvironment.h"
#include "ads_analytics/LV_AdMgr.h"
#include "app_shell/MainListener_DZ.h"
#include "app_shell/GameHelper.h"
#include "app_shell/GameManager.h"
#include "content/agents/LV_PlayerConfigAgent.h"
#include "engine/core/log.h"

namespace least_form {
namespace {

// Written past the log's minimum severity (the game system keeps only errors): a missing piece must show in every
// run's log, and it is no error.
// An information line (the log file only, unless --verbose): a least form is expected in this version, not a fault.
void Note(const std::string& line) { engine::WriteLog(engine::LogType::Log, line); }

void LogFirstUse(std::atomic<bool>& logged, const std::string& line) {
  if (!logged.exchange(true)) Note(line);
}

std::atomic<bool> g_roomLogged{false};

}  // namespace

void BonusTipAsLogLine(const std::string& picName, std::function<void()>) {
  Note(std::string(kBonusTip) + ": no bonus tip window yet; the bonus reward of '" + picName + "' is not taken");
}

namespace {
void ShareNote(const std::string& what) {
  Note(std::string(kShareManager) + ": no share manager yet; " + what + " is not available");
}
}  // namespace

bool ShareNotAvailableVideoExists(const std::string& picName) {
  ShareNote("the playback video of '" + picName + "'");
  return false;
}

void ShareNotAvailableCreateVideo(const std::string& picName, std::function<void(float)>,
                                  std::function<void(bool)> finish) {
  ShareNote("making the playback video of '" + picName + "'");
  if (finish) finish(false);
}

void ShareNotAvailableVideo(const std::string& picName, std::function<void(bool)> done) {
  ShareNote("sharing the playback video of '" + picName + "'");
  if (done) done(false);
}

void ShareNotAvailablePicture(const std::string& picName, bool, std::function<void(bool)> done) {
  ShareNote("sharing the picture '" + picName + "'");
  if (done) done(false);
}

void ShareNotAvailableLongPicture(const std::string& left, const std::string& right, bool,
                                  std::function<void(bool)> done) {
  ShareNote("sharing the long picture of '" + left + "' and '" + right + "'");
  if (done) done(false);
}

void AlbumSaveNotAvailable(const std::string& picName) {
  Note(std::string(kPicSaver) + ": no album saver yet; the picture '" + picName + "' is not saved to the album");
}

bool NeverInPictureRoom() {
  LogFirstUse(g_roomLogged, std::string(kNoPictureRoom) + ": no picture room yet; the player is never inside it");
  return false;
}

void ShareManagerNotAvailable() {
  Note(std::string(kShareManagerInit) + ": no share manager yet; sharing is not available");
}

void SetAll() {
  g_roomLogged = false;
  MainListener_DZ::Sources::Get().isInGalleryRoom = &NeverInPictureRoom;
  LV_PlayerConfigAgent::openBonusTip = &BonusTipAsLogLine;
  auto& share = GameHelper::Share::Get();
  share.isVideoExist = &ShareNotAvailableVideoExists;
  share.createVideo = &ShareNotAvailableCreateVideo;
  share.shareVideoToSocial = &ShareNotAvailableVideo;
  share.sharePicToSocial = &ShareNotAvailablePicture;
  share.shareLongPicToSocial = &ShareNotAvailableLongPicture;
  GameHelper::Album::Get().savePicture = &AlbumSaveNotAvailable;
  auto& game = GameManager::Hooks::Get();
  game.initShareManager = &ShareManagerNotAvailable;
}

}  // namespace least_form
