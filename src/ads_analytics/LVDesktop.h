#pragma once

#include "ads_analytics/LV_SDKMgrr.h"

namespace SDK {

// The desktop's SDK manager: the base manager, except that video making, its two replies and vibration go through
// the desktop host (the video maker and the recorded vibration) as they do on the phone. The composition root puts
// it on "(singleton)SDKManager" before the manager is first read, in the app's own runs; tests keep the base unless
// they install it.
class LVDesktop : public LV_SDKMgrr {
 public:
  void DeviceVibrate(DeviceVibrateLevel level) override;
  bool isCanCreateVideo() override;
  void CreateVideo(const std::string& imageFramePath, const std::string& outputPath, int fps,
                   const std::string& otherInfo) override;
  void OnCreateVideoResult(const std::string& text) override;
  void OnCreateVideoProgress(const std::string& text) override;

  const char* ClassName() const override { return "LVDesktop"; }

  // Puts a new desktop manager on "(singleton)SDKManager" unless a manager already exists (then that one stays,
  // logged). Returns the manager that runs.
  static LV_SDKMgrr* Install();
};

}  // namespace SDK
