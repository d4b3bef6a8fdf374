/*
 * Shows a popup over a black mask in which both buttons lead to the same Hide(), and passes the
 * window's completion callbacks on to the shared popup tweens.
 */
#include "picture_room/windows/Panel_EnterGalleryTip.h"

#include <utility>

#include "ui/LV_TweenTool.h"

void Panel_EnterGalleryTip::OnInitProperty(UIWindowProperty& property) {
  property.windowType = UIWindowType::Popup2;
  property.bgMaskMode = UIWindowBgMaskMode::Black;
}

void Panel_EnterGalleryTip::OnClickButton(engine::SceneObject* button) {
  if (!button) return;
  // Each handle is tested before it is followed, so an unset button just matches nothing.
  const bool close = closeBtn.Get() && button == closeBtn->sceneObject();
  const bool ok = okBtn.Get() && button == okBtn->sceneObject();
  if (close || ok) Hide();
}

void Panel_EnterGalleryTip::EnterAnimation(const LV_WindowParamPtr&, std::function<void()> onComplete) {
  engine::SceneObject* rect = windowRect.Get();
  // A missing windowRect is passed on as a null transform, together with the callback that reports
  // the end of the animation.
  LV_TweenTool::PopupOpen2(rect ? rect->transform() : nullptr, BgMaskImage(), std::move(onComplete));
}

void Panel_EnterGalleryTip::ExitAnimation(const LV_WindowParamPtr&, std::function<void()> onComplete) {
  engine::SceneObject* rect = windowRect.Get();
  LV_TweenTool::PopupClose2(rect ? rect->transform() : nullptr, BgMaskImage(), std::move(onComplete));
}
