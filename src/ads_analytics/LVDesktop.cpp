/*
 * Passes vibration and video requests straight to the host_bridge functions and returns the two
 * video replies through CreateVideoResultCallback and CreateVideoProgressCallback. Install puts
 * this manager in place, and has that effect only when it runs before another manager exists.
 */
#include "ads_analytics/LVDesktop.h"

#include "ads_analytics/HostVideoBridge.h"
#include "engine/core/log.h"

namespace SDK {

void LVDesktop::DeviceVibrate(DeviceVibrateLevel level) { host_bridge::Vibrate(level); }

bool LVDesktop::isCanCreateVideo() { return host_bridge::CanCreateVideo(false); }

void LVDesktop::CreateVideo(const std::string& imageFramePath, const std::string& outputPath, int fps,
                            const std::string& otherInfo) {
  host_bridge::CreateVideo(imageFramePath, outputPath, fps, otherInfo);
}

void LVDesktop::OnCreateVideoResult(const std::string& text) {
  host_bridge::RaiseCreateVideoResult(CreateVideoResultCallback, text);
}

void LVDesktop::OnCreateVideoProgress(const std::string& text) {
  host_bridge::RaiseCreateVideoProgress(CreateVideoProgressCallback, text);
}

LV_SDKMgrr* LVDesktop::Install() {
  // An existing manager wins, so a second call returns the same object and creates nothing.
  if (LV_SDKMgrr* existing = Existing()) {
    LOG_WARNING(std::string("the SDK manager ") + existing->ClassName() + " already runs; the desktop one is not put");
    return existing;
  }
  LV_SDKMgrr* manager = InstallOnNewObject<LVDesktop>();
  LOG_INFO("LVDesktop is instance");
  return manager;
}

}  // namespace SDK
