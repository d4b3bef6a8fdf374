/*
 * Fills the HostServices callbacks with lambdas that find the SDK manager at call time, so
 * installing them does not itself touch the manager.
 */
#include "ads_analytics/HostServicesInstall.h"

#include "ads_analytics/LV_SDKMgrr.h"
#include "framework/HostServices.h"

void InstallHostServices() {
  HostServices& host = HostServices::Get();
  host.appVersion = [] {
    SDK::LV_SDKMgrr* sdk = SDK::LV_SDKMgrr::Instance();
    return sdk ? sdk->GetAppVersion() : std::string();
  };
  host.advertisingId = []() -> std::optional<std::string> {
    SDK::LV_SDKMgrr* sdk = SDK::LV_SDKMgrr::Instance();
    // An empty optional means the identifier may not be read, as opposed to an identifier that is
    // empty text.
    if (!sdk || !sdk->CanGetIDFA()) return std::nullopt;
    return sdk->GetIDFA();
  };
  // The message window is the running SDK manager's; none is started for it.
  host.showSystemMessage = [](const std::string& title, const std::string& content) {
    if (SDK::LV_SDKMgrr* sdk = SDK::LV_SDKMgrr::Existing()) sdk->ShowSystemMsgWindow(title, content);
  };
}
