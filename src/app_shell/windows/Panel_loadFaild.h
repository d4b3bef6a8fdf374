#pragma once

#include <string>

#include "engine/canvas/selectable.h"
#include "engine/core/handle.h"
#include "engine/core/transform.h"
#include "ui/LV_AWindow.h"
#include "ui/LV_IWindowAnimate.h"

// The load-failed popup over the main window: try again re-enters the picture whose load failed (with a fresh
// loading window), cancel only closes. The loading window opens it with that picture's "picName".
class Panel_loadFaild : public LV_AWindow, public LV_IWindowAnimate {
 public:
  engine::Handle<engine::Transform> bg;
  engine::Handle<engine::Button> tryAgainBtn;
  engine::Handle<engine::Button> cancelBtn;

  void EnterAnimation(const LV_WindowParamPtr& showData, std::function<void()> onComplete) override;
  void ExitAnimation(const LV_WindowParamPtr& hideData, std::function<void()> onComplete) override;

 protected:
  void OnInitProperty(UIWindowProperty& property) override;
  void OnInit() override {}
  // Keeps the failed picture ("picName"); without one, try again falls back on the shared current picture.
  void OnBeforeShow(const LV_WindowParamPtr& showData) override;
  void OnAndroidBackDown() override;
  void OnClickButton(engine::SceneObject* button) override;

 private:
  void OnTryAgainBtnClick();
  void OnCancelBtnClick();
  void Cancel();

  std::string m_retryPicName;
};
