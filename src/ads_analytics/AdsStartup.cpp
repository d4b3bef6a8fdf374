/*
 * Creates the ad layer's singletons by touching them in a fixed order, after the lower layers are
 * connected.
 */
#include "ads_analytics/AdsStartup.h"

#include "ads_analytics/ADMediation_SDK.h"
#include "ads_analytics/ExtraConfigManager.h"
#include "ads_analytics/GameAdEnableChecker.h"
#include "ads_analytics/LV_AdChecker.h"
#include "ads_analytics/LV_AdMgr.h"
#include "ads_analytics/LV_SDKMgrr.h"
#include "ads_analytics/LowerLayerSeams.h"
#include "framework/GameSystem.h"

void AdsStartup::Run() {
  if (s_ran) return;
  // Set before the work, so a nested call to Run during start-up returns at once.
  s_ran = true;
  ConnectServicesToLowerLayers();
  GameSystem::Instance();
  GameAdEnableChecker::Instance();
  // The built-in defaults, the active-day count and the new-user flag, before anything reads them.
  ExtraConfigManager::Instance().Init();
  // A null manager skips only this step; the later ones still run.
  if (SDK::LV_SDKMgrr* sdk = SDK::LV_SDKMgrr::Instance()) sdk->InitSDKManager();
  ADMediation_SDK::Instance()->InitSDKManager([] {});
  LV_AdMgr::Instance();
  LV_AdChecker::Instance();
}
