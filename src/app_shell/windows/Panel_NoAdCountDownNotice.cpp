/*
 * Puts a countdown on screen while the counting itself stays in m_countDown. Window events, the
 * continue click and frame time are passed to that object, and ShowState then copies its state to
 * the two panels, the label and the ring. The object acts back on the window through two callbacks
 * set in OnInitProperty, one to hide it and one to run the opener's step.
 */
#include "app_shell/windows/Panel_NoAdCountDownNotice.h"

#include "engine/core/type_registry.h"
#include "ui/UIWindowClassRegistry.h"
#include <utility>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "ui/LV_TweenTool.h"

namespace {

// A button missing from the template gives false, so it can never match a click.
bool Is(engine::SceneObject* object, const engine::Handle<engine::Button>& button) {
  engine::Button* b = button.Get();
  return b && object == b->sceneObject();
}

void SetActive(const engine::Handle<engine::SceneObject>& object, bool active) {
  // ShowState runs on every frame of the count, so the call is made only when the state really
  // changes.
  if (engine::SceneObject* o = object.Get(); o && o->ActiveSelf() != active) o->SetActive(active);
}

}  // namespace

void Panel_NoAdCountDownNotice::OnInitProperty(UIWindowProperty& property) {
  property.windowType = UIWindowType::Popup;
  property.bgMaskMode = UIWindowBgMaskMode::Black;
  // The callbacks capture a handle and test it, so a call that comes after the window is gone does
  // nothing.
  engine::Handle<Panel_NoAdCountDownNotice> self(this);
  m_countDown.hideWindow = [self] {
    if (Panel_NoAdCountDownNotice* w = self.Get()) w->Hide();
  };
  // The opener's step is read when a video is ready, so an opener that sets it after showing is still heard.
  m_countDown.onAdReadyToWatch = [self] {
    Panel_NoAdCountDownNotice* w = self.Get();
    if (w && w->onAdReadyToWatch) w->onAdReadyToWatch();
  };
}

void Panel_NoAdCountDownNotice::OnBeforeShow(const LV_WindowParamPtr&) {
  m_countDown.OnBeforeShow();
  // Drawn before the window appears, so the end state of the last show is not seen during the
  // enter animation. OnAfterShow draws again because its own step may change the state.
  ShowState();
}

void Panel_NoAdCountDownNotice::OnAfterShow(const LV_WindowParamPtr&) {
  m_countDown.OnAfterShow();
  ShowState();
}

void Panel_NoAdCountDownNotice::OnAfterHide(const LV_WindowParamPtr&) { m_countDown.OnAfterHide(); }

void Panel_NoAdCountDownNotice::OnClickButton(engine::SceneObject* button) {
  if (!button) return;
  if (Is(button, m_closeBtn) || Is(button, m_closeBtn2)) OnClickClose();
  else if (Is(button, m_continueBtn)) OnClickContinue();
}

void Panel_NoAdCountDownNotice::OnClickContinue() {
  m_countDown.OnClickContinue();
  // OnUpdate redraws only during a count, so a click that leaves the counter idle would otherwise
  // not be seen.
  ShowState();
}

void Panel_NoAdCountDownNotice::OnUpdate() {
  // Tested before the step, so the frame in which the count ends is still drawn, with its final
  // text and panels.
  if (!m_countDown.counting()) return;
  m_countDown.Advance(static_cast<float>(engine::Time::Delta()));
  ShowState();
}

// The one place that writes the countdown's state to the screen. Each part is optional: a template
// without the ring, for example, still gets its text.
void Panel_NoAdCountDownNotice::ShowState() {
  SetActive(m_normalObj, m_countDown.normalShown());
  SetActive(m_continueObj, m_countDown.continueShown());
  if (engine::Text* label = m_countDownText.Get()) label->set_text(m_countDown.countDownText());
  if (engine::Image* ring = m_countDownImage.Get()) ring->set_fill_amount(m_countDown.fillAmount());
}

void Panel_NoAdCountDownNotice::EnterAnimation(const LV_WindowParamPtr&, std::function<void()> onComplete) {
  engine::RectTransform* body = bg.Get();
  // onComplete is handed on even when the body is missing, so the tween has to report the end of
  // the animation.
  LV_TweenTool::PopupOpen2(body ? body->transform() : nullptr, BgMaskImage(), std::move(onComplete));
}

void Panel_NoAdCountDownNotice::ExitAnimation(const LV_WindowParamPtr&, std::function<void()> onComplete) {
  engine::RectTransform* body = bg.Get();
  LV_TweenTool::PopupClose2(body ? body->transform() : nullptr, BgMaskImage(), std::move(onComplete));
}

void Panel_NoAdCountDownNotice::RegisterWindowClass() {
  // A repeated call skips the type and its fields, but still reaches the window class registration
  // below.
  if (!engine::TypeRegistry::Find("Panel_NoAdCountDownNotice"))
    engine::TypeRegistry::Register<Panel_NoAdCountDownNotice>("Panel_NoAdCountDownNotice")
        .Field("m_normalObj", &Panel_NoAdCountDownNotice::m_normalObj)
        .Field("m_continueObj", &Panel_NoAdCountDownNotice::m_continueObj)
        .Field("bg", &Panel_NoAdCountDownNotice::bg)
        .Field("m_closeBtn", &Panel_NoAdCountDownNotice::m_closeBtn)
        .Field("m_continueBtn", &Panel_NoAdCountDownNotice::m_continueBtn)
        .Field("m_closeBtn2", &Panel_NoAdCountDownNotice::m_closeBtn2)
        .Field("m_countDownText", &Panel_NoAdCountDownNotice::m_countDownText)
        .Field("m_countDownImage", &Panel_NoAdCountDownNotice::m_countDownImage);
  UIWindowClassRegistry::Register<Panel_NoAdCountDownNotice>("Panel_NoAdCountDownNotice");
}
