#pragma once

#include "engine/canvas/rect_transform.h"
#include "engine/canvas/selectable.h"
#include "engine/core/handle.h"
#include "ui/LV_AWindow.h"
#include "ui/LV_IWindowAnimate.h"

// After a rating below every star: offers to write to the makers. OK opens the contact mail; later, close and the
// back key only close.
class LV_WindowCommentTip : public LV_AWindow, public LV_IWindowAnimate {
 public:
  // The component type with its template fields, and the window class by name (at start-up).
  static void RegisterWindowClass();

  engine::Handle<engine::RectTransform> bg;
  engine::Handle<engine::Button> closeBtn;
  engine::Handle<engine::Button> laterBtn;
  engine::Handle<engine::Button> okBtn;

  void EnterAnimation(const LV_WindowParamPtr& showData, std::function<void()> onComplete) override;
  void ExitAnimation(const LV_WindowParamPtr& hideData, std::function<void()> onComplete) override;

 protected:
  void OnInitProperty(UIWindowProperty& property) override;
  void OnAndroidBackDown() override { Hide(); }
  void OnClickButton(engine::SceneObject* button) override;
};
