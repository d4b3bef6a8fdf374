#pragma once

#include <functional>
#include <string>

#include "ads_analytics/LV_SDKMgrr.h"

// The SDK manager operations that go to the host activity in the same way for every manager that uses the host for
// them (the phone's LVAndroid and the desktop's LVDesktop): a failing host call is logged and answered neutrally.
namespace SDK::host_bridge {

// The host's "CanCreateVideo"; `fallback` when the call fails.
bool CanCreateVideo(bool fallback);
void CreateVideo(const std::string& imageFramePath, const std::string& outputPath, int fps,
                 const std::string& otherInfo);
// "1" is success, any other text failure.
void RaiseCreateVideoResult(const std::function<void(bool)>& callback, const std::string& text);
// An invariant decimal raises the callback with it; any other text nothing.
void RaiseCreateVideoProgress(const std::function<void(float)>& callback, const std::string& text);
void Vibrate(DeviceVibrateLevel level);

}  // namespace SDK::host_bridge
