/*
 * Saves pictures to the device album through PhotoAlbum and tells the player the outcome. Each
 * save has two results: the returned permission, where Denied leads to the message box, and the
 * callback, which shows the toast.
 */
#include "app_shell/ThirdSaveMgr.h"

#include "content/catalogue/DataHelper.h"
#include "engine/core/log.h"
#include "platform/photo_album.h"
#include "storage/LV_PlayerSaveConfig.h"
#include "ui/MessageBox.h"
#include "ui/UIManager.h"
#include "ui/shared/NoticeHelper.h"

namespace {

using platform::PhotoAlbum;

void Toast(const char* text) { NoticeHelper::ShowNotcie(text, true, ThirdSaveMgr::kToastSeconds); }

}  // namespace

// The check is case-sensitive and knows two endings: "7" becomes "7.png", "7.jpg" stays, and
// "7.PNG" becomes "7.PNG.png".
std::string ThirdSaveMgr::WithImageExtension(const std::string& fileName) {
  if (fileName.ends_with(".png") || fileName.ends_with(".jpg")) return fileName;
  return fileName + kDefaultExtension;
}

void ThirdSaveMgr::SaveToGallery(const engine::Texture2D* tex, const std::string& fileName) {
  const std::string name = WithImageExtension(fileName);
  const PhotoAlbum::Permission answer =
      PhotoAlbum::Get().SaveTexture(tex, kAlbumName, name, [](bool success, const std::string& path) {
        if (!success) {
          Toast(kSaveFailedToast);
          return;
        }
        engine::WriteLog(engine::LogType::Log, "ThirdSaveMgr: saved into the album: " + path);
        Toast(kSavedToast);
        // Only a successful texture save reaches the counter and the popup; the byte overload
        // shows just a toast.
        DataHelper::AddAttribute(PlayerAttribute::savePicNum);
        if (UIManager* mgr = UIManager::Instance()) (void)mgr->ShowWindow("Panel_SavePicMessage");
      });
  if (answer == PhotoAlbum::Permission::Denied) ShowPermissionMessage();
}

void ThirdSaveMgr::SaveToGallery(const std::vector<std::uint8_t>& content, const std::string& fileName) {
  const PhotoAlbum::Permission answer = PhotoAlbum::Get().SaveBytes(
      content, kAlbumName, fileName,
      [](bool success, const std::string&) { Toast(success ? kSavedToast : kSaveFailedToast); });
  if (answer == PhotoAlbum::Permission::Denied) ShowPermissionMessage();
}

// The OK handler checks CanOpenSettings first and calls OpenSettings only when it returns true;
// either one returning false ends in the toast.
void ThirdSaveMgr::ShowPermissionMessage() {
  MessageBox::Show(
      DataHelper::GetLocalizationText(kPermissionMessageKey),
      [] {
        // Where a settings page exists but does not open, the player hears of it the same way.
        if (!PhotoAlbum::Get().CanOpenSettings() || !PhotoAlbum::Get().OpenSettings()) Toast(kNoSettingsToast);
      },
      nullptr, true);
}
