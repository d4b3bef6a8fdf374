#pragma once

#include <functional>

#include "ads_analytics/NoAdCountDown.h"
#include "engine/canvas/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/selectable.h"
#include "engine/canvas/text.h"
#include "engine/core/handle.h"
#include "ui/LV_AWindow.h"
#include "ui/LV_IWindowAnimate.h"

// The wait-for-video popup: counts down while it waits for a rewarded video, closes itself and runs the opener's
// step as soon as one can be watched, and offers to wait again when the time ran out. The counting itself is
// NoAdCountDown's; this window shows it and feeds it the frames.
class Panel_NoAdCountDownNotice : public LV_AWindow, public LV_IWindowAnimate {
 public:
  // The component type with its template fields, and the window class by name (at start-up).
  static void RegisterWindowClass();

  engine::Handle<engine::SceneObject> m_normalObj;
  engine::Handle<engine::SceneObject> m_continueObj;
  engine::Handle<engine::RectTransform> bg;
  engine::Handle<engine::Button> m_closeBtn;
  engine::Handle<engine::Button> m_continueBtn;
  engine::Handle<engine::Button> m_closeBtn2;
  engine::Handle<engine::Text> m_countDownText;
  engine::Handle<engine::Image> m_countDownImage;
  // Set by the opener after showing; kept until an opener sets it again.
  std::function<void()> onAdReadyToWatch;

  float GetCountDownTime() const { return NoAdCountDown::GetCountDownTime(); }
  NoAdCountDown& countDown() { return m_countDown; }

  void EnterAnimation(const LV_WindowParamPtr& showData, std::function<void()> onComplete) override;
  void ExitAnimation(const LV_WindowParamPtr& hideData, std::function<void()> onComplete) override;

 protected:
  void OnInitProperty(UIWindowProperty& property) override;
  void OnBeforeShow(const LV_WindowParamPtr& showData) override;
  void OnAfterShow(const LV_WindowParamPtr& showData) override;
  void OnAfterHide(const LV_WindowParamPtr& hideData) override;
  void OnClickBgMask() override {}
  void OnAndroidBackDown() override { OnClickClose(); }
  void OnClickButton(engine::SceneObject* button) override;
  void OnUpdate() override;

 private:
  void OnClickClose() { m_countDown.OnClickClose(); }
  void OnClickContinue();
  void ShowState();

  NoAdCountDown m_countDown;
};
