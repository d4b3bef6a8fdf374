#pragma once

#include <memory>
#include <string>

#include "platform/host_plugin.h"

// The recommendation plug-in's banner callbacks, in slot order.
class ZuruzodBannerCallBack {
 public:
  virtual ~ZuruzodBannerCallBack() = default;
  virtual void OnInit() = 0;
  virtual void OnBannerLoaded() = 0;
  virtual void OnBannerError(int errorCode, const std::string& ErrorMsg) = 0;
  virtual void OnBannerClicked() = 0;
  virtual void OnBannerShow() = 0;
};

// The callbacks the SDK services hand to the plug-in's start: none does anything.
class VelmoPluginCallBack : public ZuruzodBannerCallBack {
 public:
  void OnInit() override {}
  void OnBannerLoaded() override {}
  void OnBannerError(int, const std::string&) override {}
  void OnBannerClicked() override {}
  void OnBannerShow() override {}
};

// What the plug-in calls back: a host proxy of the interface "com.android.util.velmoplugin.VelmoListener" that logs
// each call and forwards it to the callback it was made with (a click is only logged).
class VelmoListener : public std::enable_shared_from_this<VelmoListener> {
 public:
  static constexpr const char* kInterfaceName = "com.android.util.velmoplugin.VelmoListener";

  explicit VelmoListener(std::shared_ptr<ZuruzodBannerCallBack> callback) : callback_(std::move(callback)) {}

  void onInit(bool isOk, const std::string& msg);
  void OnBannerLoaded();
  void OnBannerError(int errorCode, const std::string& ErrorMsg);
  void OnBannerShow();
  void OnBannerClicked();

  // The proxy host code calls by method name; a call with other arguments than the method takes is logged and
  // dropped.
  std::shared_ptr<platform::HostProxy> Proxy();

 private:
  std::shared_ptr<ZuruzodBannerCallBack> callback_;
};
