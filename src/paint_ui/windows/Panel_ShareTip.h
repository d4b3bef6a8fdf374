#pragma once

#include <functional>

#include "engine/canvas/rect_transform.h"
#include "engine/core/handle.h"
#include "ui/LV_AWindow.h"
#include "ui/LV_IWindowAnimate.h"
#include "ui/widgets/LV_BtnScale.h"

// A popup offering to share the photo or the video, calling back whoever opened it; without a handler its share
// buttons do nothing and the popup stays.
class Panel_ShareTip : public LV_AWindow, public LV_IWindowAnimate {
 public:
  static void Register();

  engine::Handle<engine::RectTransform> panel;
  engine::Handle<LV_BtnScale> btn_close;
  engine::Handle<LV_BtnScale> btn_sharePhoto;
  engine::Handle<LV_BtnScale> btn_shareVideo;
  std::function<void()> sharePhotoHandler;
  std::function<void()> shareVideoHandler;

  void EnterAnimation(const LV_WindowParamPtr& showData, std::function<void()> onComplete) override;
  void ExitAnimation(const LV_WindowParamPtr& hideData, std::function<void()> onComplete) override;

 protected:
  void OnInitProperty(UIWindowProperty& property) override;
  void OnInitEnd() override;
  void OnAndroidBackDown() override { Hide(true); }

 private:
  void Share(const std::function<void()>& handler);
};
