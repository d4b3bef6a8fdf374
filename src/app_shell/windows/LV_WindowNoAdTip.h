#pragma once

#include "engine/canvas/rect_transform.h"
#include "engine/canvas/selectable.h"
#include "engine/core/handle.h"
#include "ui/LV_AWindow.h"
#include "ui/LV_IWindowAnimate.h"

// Tells the player that no rewarded video is ready. Only the close button and the back key close it; a tap on the
// mask does nothing.
class LV_WindowNoAdTip : public LV_AWindow, public LV_IWindowAnimate {
 public:
  // The component type with its template fields, and the window class by name (at start-up).
  static void RegisterWindowClass();

  engine::Handle<engine::RectTransform> bg;
  engine::Handle<engine::Button> m_closeBtn;

  void EnterAnimation(const LV_WindowParamPtr& showData, std::function<void()> onComplete) override;
  void ExitAnimation(const LV_WindowParamPtr& hideData, std::function<void()> onComplete) override;

 protected:
  void OnInitProperty(UIWindowProperty& property) override;
  void OnClickBgMask() override {}
  void OnAndroidBackDown() override { Hide(); }
  void OnClickButton(engine::SceneObject* button) override;
};
