/*
 * Receives host calls by method name, logs them and passes them on to a banner callback. Proxy
 * wraps the listener in a function that checks the name, the number of arguments and their types
 * before it calls the matching method. The callback may be null, in which case calls are only
 * logged.
 */
#include "ads_analytics/VelmoListener.h"

#include "engine/core/log.h"

void VelmoListener::onInit(bool isOk, const std::string& msg) {
  LOG_ERROR(std::string("onIint ") + (isOk ? "True" : "False") + ", " + msg);
  if (callback_) callback_->OnInit();
}

void VelmoListener::OnBannerLoaded() {
  LOG_INFO("OnBannerLoaded");
  if (callback_) callback_->OnBannerLoaded();
}

void VelmoListener::OnBannerError(int errorCode, const std::string& ErrorMsg) {
  LOG_INFO("OnBannerError " + std::to_string(errorCode) + " " + ErrorMsg);
  if (callback_) callback_->OnBannerError(errorCode, ErrorMsg);
}

void VelmoListener::OnBannerShow() {
  LOG_INFO("OnBannerShow");
  if (callback_) callback_->OnBannerShow();
}

void VelmoListener::OnBannerClicked() { LOG_INFO("OnBannerClicked"); }

std::shared_ptr<platform::HostProxy> VelmoListener::Proxy() {
  auto proxy = std::make_shared<platform::HostProxy>();
  proxy->interfaceName = kInterfaceName;
  // The host may keep the proxy for long, so it holds no ownership: once the listener is gone,
  // calls do nothing. This needs a listener owned by a shared_ptr, as CreateListener makes it.
  std::weak_ptr<VelmoListener> weak = weak_from_this();
  proxy->invoke = [weak](const std::string& method, const std::vector<platform::HostValue>& args) {
    std::shared_ptr<VelmoListener> self = weak.lock();
    if (!self) return;
    // Each pointer is set only if there are exactly two arguments and the value has that very
    // type. A call to onInit with an integer first therefore leaves flag null and falls through to
    // the warning.
    const auto* flag = args.size() == 2 ? std::get_if<bool>(&args[0]) : nullptr;
    const auto* code = args.size() == 2 ? std::get_if<int32_t>(&args[0]) : nullptr;
    const auto* text = args.size() == 2 ? std::get_if<std::string>(&args[1]) : nullptr;
    if (method == "onInit" && flag && text) return self->onInit(*flag, *text);
    if (method == "OnBannerError" && code && text) return self->OnBannerError(*code, *text);
    // These three take no arguments, so the same name with any argument is also refused below.
    if (args.empty()) {
      if (method == "OnBannerLoaded") return self->OnBannerLoaded();
      if (method == "OnBannerShow") return self->OnBannerShow();
      if (method == "OnBannerClicked") return self->OnBannerClicked();
    }
    LOG_WARNING("VelmoListener: no method " + method + " taking " + std::to_string(args.size()) + " arguments");
  };
  return proxy;
}
