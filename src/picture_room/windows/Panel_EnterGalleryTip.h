#pragma once

#include "engine/canvas/selectable.h"
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "ui/LV_AWindow.h"
#include "ui/LV_IWindowAnimate.h"

// What My Painting's room button opens while the player has no finished picture: a tip, closed by either button. It
// pops in and out on windowRect and the background mask.
class Panel_EnterGalleryTip : public LV_AWindow, public LV_IWindowAnimate {
 public:
  engine::Handle<engine::Button> closeBtn, okBtn;
  engine::Handle<engine::SceneObject> windowRect;

  void EnterAnimation(const LV_WindowParamPtr& showData, std::function<void()> onComplete) override;
  void ExitAnimation(const LV_WindowParamPtr& hideData, std::function<void()> onComplete) override;

 protected:
  void OnInitProperty(UIWindowProperty& property) override;
  void OnClickButton(engine::SceneObject* button) override;
  void OnAndroidBackDown() override { Hide(); }
};
