/*
 * Passes video creation and vibration to the host activity by method name, and turns the host's
 * text replies into typed callbacks. CallVoid catches standard exceptions and logs them, so
 * callers get no sign that a request failed. Results come back separately through the two Raise
 * functions, which accept an unset callback.
 */
#include "ads_analytics/HostVideoBridge.h"

#include <charconv>
#include <cmath>

#include "engine/core/log.h"
#include "platform/host_activity.h"

namespace SDK::host_bridge {
namespace {

using platform::HostActivity;
using platform::HostValue;

void CallVoid(const char* method, const std::vector<HostValue>& args) {
  try {
    HostActivity::Get().CallMethod(method, args);
  } catch (const std::exception& e) {
    LOG_ERROR(std::string("host call ") + method + " failed: " + e.what());
  }
}

}  // namespace

bool CanCreateVideo(bool fallback) {
  try {
    return HostActivity::Get().CallBool("CanCreateVideo");
  } catch (const std::exception& e) {
    LOG_ERROR(std::string("host call CanCreateVideo failed: ") + e.what());
    return fallback;
  }
}

void CreateVideo(const std::string& imageFramePath, const std::string& outputPath, int fps,
                 const std::string& otherInfo) {
  CallVoid("CreateVideo", {imageFramePath, outputPath, static_cast<int32_t>(fps), otherInfo});
}

void RaiseCreateVideoResult(const std::function<void(bool)>& callback, const std::string& text) {
  if (callback) callback(text == "1");
}

void RaiseCreateVideoProgress(const std::function<void(float)>& callback, const std::string& text) {
  float value = 0.f;
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first foreign character and also reads "inf" and "nan", so both the
  // end check and isfinite are needed: "0.5" passes, "0.5%" does not.
  if (text.empty() || ec != std::errc() || p != text.data() + text.size() || !std::isfinite(value)) return;
  if (callback) callback(value);
}

void Vibrate(DeviceVibrateLevel level) { CallVoid("vibrator", {static_cast<int32_t>(level)}); }

}  // namespace SDK::host_bridge
