/*
 * Runs the no-ad notice, whose only bound button hides it. Opening and closing use the same popup
 * tweens as the rating windows, applied to the body and the mask.
 */
#include "app_shell/windows/LV_WindowNoAdTip.h"

#include "engine/core/type_registry.h"
#include "ui/UIWindowClassRegistry.h"
#include <utility>

#include "engine/core/scene_object.h"
#include "ui/LV_TweenTool.h"

void LV_WindowNoAdTip::OnInitProperty(UIWindowProperty& property) {
  // Uses the Popup type, while the two rating windows use Popup2.
  property.windowType = UIWindowType::Popup;
  property.bgMaskMode = UIWindowBgMaskMode::Black;
}

void LV_WindowNoAdTip::OnClickButton(engine::SceneObject* button) {
  engine::Button* close = m_closeBtn.Get();
  // The handle is checked first, so a click with no close button bound is ignored.
  if (close && button == close->sceneObject()) Hide();
}

void LV_WindowNoAdTip::EnterAnimation(const LV_WindowParamPtr&, std::function<void()> onComplete) {
  engine::RectTransform* body = bg.Get();
  LV_TweenTool::PopupOpen2(body ? body->transform() : nullptr, BgMaskImage(), std::move(onComplete));
}

void LV_WindowNoAdTip::ExitAnimation(const LV_WindowParamPtr&, std::function<void()> onComplete) {
  engine::RectTransform* body = bg.Get();
  LV_TweenTool::PopupClose2(body ? body->transform() : nullptr, BgMaskImage(), std::move(onComplete));
}

void LV_WindowNoAdTip::RegisterWindowClass() {
  // Guards only the component type; the class name below is registered on each call.
  if (!engine::TypeRegistry::Find("LV_WindowNoAdTip"))
    engine::TypeRegistry::Register<LV_WindowNoAdTip>("LV_WindowNoAdTip")
        .Field("bg", &LV_WindowNoAdTip::bg)
        .Field("m_closeBtn", &LV_WindowNoAdTip::m_closeBtn);
  UIWindowClassRegistry::Register<LV_WindowNoAdTip>("LV_WindowNoAdTip");
}
