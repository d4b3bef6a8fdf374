#pragma once

#include "engine/canvas/selectable.h"
#include "engine/core/handle.h"
#include "engine/core/transform.h"
#include "ui/LV_AWindow.h"
#include "ui/LV_IWindowAnimate.h"

// The load-failed popup over the main window: try again asks for a retry (the flow controller enters the picture
// whose load failed again, through a new loading window), cancel only closes.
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
  void OnBeforeShow(const LV_WindowParamPtr&) override {}
  void OnAndroidBackDown() override;
  void OnClickButton(engine::SceneObject* button) override;

 private:
  void OnTryAgainBtnClick();
  void OnCancelBtnClick();
  void Cancel();
};
