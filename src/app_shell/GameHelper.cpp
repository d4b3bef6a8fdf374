#include "app_shell/GameHelper.h"

#include "ads_analytics/LV_SDKMgrr.h"
#include "engine/core/log.h"

void GameHelper::GotoComment() {
  if (SDK::LV_SDKMgrr* sdk = SDK::LV_SDKMgrr::Instance()) sdk->TurnToRate();
  engine::WriteLog(engine::LogType::Log, "go to comment!");
}

void GameHelper::GotoEmail_ContactUs() {
  if (SDK::LV_SDKMgrr* sdk = SDK::LV_SDKMgrr::Instance()) sdk->OpenEmail();
}

void GameHelper::ClearTempCacheFile() {
  engine::WriteLog(engine::LogType::Log, "GameHelper: not built yet; the temporary files are kept");
}

bool GameHelper::IsVideoExist(const std::string&) { return false; }

void GameHelper::ShareVideoToSocial(const std::string& picNameID, ResultCallback onResult) {
  engine::WriteLog(engine::LogType::Log, "GameHelper: not built yet; the video of '" + picNameID + "' is not shared");
  if (onResult) onResult(false);
}

void GameHelper::SharePicToSocial(const std::string& picNameID, bool, ResultCallback onResult) {
  engine::WriteLog(engine::LogType::Log, "GameHelper: not built yet; the picture '" + picNameID + "' is not shared");
  if (onResult) onResult(false);
}

void GameHelper::SavePictureToPhotoAlbum(const std::string& picNameID) {
  engine::WriteLog(engine::LogType::Log, "GameHelper: not built yet; the picture '" + picNameID + "' is not saved");
}
