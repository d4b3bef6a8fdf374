/*
 * Forwards sharing, saving and contact requests to whatever is plugged in, and empties the app's
 * cache folders. Share and Album hold replaceable hooks, which each call looks up afresh; when a
 * hook is empty, the call answers false or logs a warning. Rating, mail and Facebook go to the SDK
 * manager if there is one.
 */
#include "app_shell/GameHelper.h"

#include "ads_analytics/LV_SDKMgrr.h"
#include <filesystem>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/io/files.h"
#include "storage/PathDefine.h"

namespace {

// The cache folders by their name under the data folder (PathDefine's folder properties end with "/").
std::string FolderName(const std::string& folderPath, const std::string& root) {
  // Relies on ClearInside having checked that the path begins with `root`. With root "/d",
  // "/d/Cache/" is cut to "/Cache/" and then to "Cache".
  std::string name = folderPath.substr(root.size());
  while (!name.empty() && name.front() == '/') name.erase(name.begin());
  while (!name.empty() && name.back() == '/') name.pop_back();
  return name;
}

bool ClearInside(const std::string& root, const std::string& folderPath) {
  // The path has to be longer than the root as well as begin with it, so the data folder itself is
  // refused.
  if (folderPath.size() <= root.size() || folderPath.compare(0, root.size(), root) != 0) {
    LOG_WARNING("GameHelper: " + folderPath + " is not inside the data folder; it is not cleared");
    return false;
  }
  const std::optional<std::string> folder = engine::files::ResolveInside(root, FolderName(folderPath, root));
  if (!folder) return false;  // logged: a link that leads out of the data folder
  // A folder that is a link (even one that stays inside) is not emptied: its contents belong elsewhere.
  if (std::error_code ec; std::filesystem::is_symlink(*folder, ec)) {
    LOG_WARNING("GameHelper: " + *folder + " is a link; it is not cleared");
    return false;
  }
  return engine::files::DeleteFolderContents(*folder);
}

}  // namespace

// The first call also registers Reset with the world's static resets; the local static makes that
// happen once, however often Get is called.
GameHelper::Share& GameHelper::Share::Get() {
  static Share share;
  static const bool registered = [] {
    engine::World::AddStaticReset([] { Reset(); });
    return true;
  }();
  (void)registered;
  return share;
}

// Assigns over the same object, so references from Get stay valid while the hooks return to their
// defaults and must be connected again.
void GameHelper::Share::Reset() { Get() = Share{}; }

GameHelper::Album& GameHelper::Album::Get() {
  static Album album;
  static const bool registered = [] {
    engine::World::AddStaticReset([] { Reset(); });
    return true;
  }();
  (void)registered;
  return album;
}

void GameHelper::Album::Reset() { Get() = Album{}; }

void GameHelper::GotoComment() {
  if (SDK::LV_SDKMgrr* sdk = SDK::LV_SDKMgrr::Instance()) sdk->TurnToRate();
  LOG_INFO("go to comment!");
}

void GameHelper::GotoEmail_ContactUs() {
  if (SDK::LV_SDKMgrr* sdk = SDK::LV_SDKMgrr::Instance()) sdk->OpenEmail();
}

bool GameHelper::IsVideoExist(const std::string& picNameID) {
  // Without a hook the answer is false, as if no video existed.
  const auto& hook = Share::Get().isVideoExist;
  return hook && hook(picNameID);
}

void GameHelper::CreateVideo(const std::string& picNameID, std::function<void(float)> progress, Done finish) {
  // Without a hook, `finish` gets false before this call returns and `progress` is never called.
  // The callback may be empty, hence the test; the share calls below follow the same pattern.
  if (const auto& hook = Share::Get().createVideo) hook(picNameID, std::move(progress), std::move(finish));
  else if (finish) finish(false);
}

void GameHelper::ShareVideoToSocial(const std::string& picNameID, Done done) {
  if (const auto& hook = Share::Get().shareVideoToSocial) hook(picNameID, std::move(done));
  else if (done) done(false);
}

void GameHelper::SharePicToSocial(const std::string& picNameID, bool useChatWaterMark, Done done) {
  if (const auto& hook = Share::Get().sharePicToSocial) hook(picNameID, useChatWaterMark, std::move(done));
  else if (done) done(false);
}

void GameHelper::ShareLongPicToSocial(const std::string& leftpicNameID, const std::string& rightpicNameID,
                                      bool useChatWaterMark, Done done) {
  if (const auto& hook = Share::Get().shareLongPicToSocial)
    hook(leftpicNameID, rightpicNameID, useChatWaterMark, std::move(done));
  else if (done) done(false);
}

void GameHelper::SavePictureToPhotoAlbum(const std::string& picNameID) {
  // There is no callback to carry a failure here, so the log is the only trace of a picture that
  // was not saved.
  if (const auto& hook = Album::Get().savePicture) hook(picNameID);
  else LOG_WARNING("GameHelper: no album saver; the picture '" + picNameID + "' is not saved");
}

void GameHelper::SaveChatPictureToPhotoAlbum(const std::string& picNameID) {
  if (const auto& hook = Album::Get().saveChatPicture) hook(picNameID);
  else LOG_WARNING("GameHelper: no album saver; the comment picture '" + picNameID + "' is not saved");
}

bool GameHelper::PrepareChatBubble(const TalkTextPosData& layout, const engine::RectTransform* item,
                                   const engine::RectTransform* picture, const std::string& text) {
  // False tells the caller that no bubble was prepared.
  if (const auto& hook = Share::Get().prepareChatBubble) return hook(layout, item, picture, text);
  LOG_WARNING("GameHelper: no comment bubble renderer; the picture goes without its bubble");
  return false;
}

void GameHelper::OpenFaceBook(const std::string& url) {
  if (SDK::LV_SDKMgrr* sdk = SDK::LV_SDKMgrr::Instance()) sdk->TurnToFaceBook(url);
}

void GameHelper::ClearTempCacheFile() {
  const std::string root = PathDefine::persistentDataPath();
  // An empty root would match the start of any path in ClearInside, so nothing is cleared without
  // a data folder.
  if (root.empty()) return;
  // A folder that cannot be cleared is logged and the loop goes on, so one failure does not keep
  // the others full.
  for (const std::string& folder : {PathDefine::TempDataFolderPath(), PathDefine::VideoRecordFrameCacheFolderPath(),
                                    PathDefine::VideoCacheFolderPath()})
    if (!ClearInside(root, folder)) LOG_WARNING("GameHelper: " + folder + " was not fully cleared");
}
