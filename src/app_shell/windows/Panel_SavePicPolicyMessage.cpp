/*
 * Runs a popup that either button hides. OnInitEnd measures the body once, and OnAfterShow
 * restores that height on each show. The mask arrives through OnAddBgMask and is used when
 * EnterAnimation asks MaskGraphic for the graphic to animate; the closing tween is given the body
 * alone.
 */
#include "app_shell/windows/Panel_SavePicPolicyMessage.h"

#include "app_shell/windows/SavePicPopupParts.h"
#include "engine/canvas/graphic.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_registry.h"
#include "ui/LV_TweenTool.h"
#include "ui/UIWindowClassRegistry.h"

void Panel_SavePicPolicyMessage::Register() {
  // A second call skips the field table but still registers the window class.
  if (!engine::TypeRegistry::Find("Panel_SavePicPolicyMessage")) {
    engine::TypeRegistry::Register<Panel_SavePicPolicyMessage>("Panel_SavePicPolicyMessage")
        .Field("closeBtn", &Panel_SavePicPolicyMessage::closeBtn)
        .Field("okBtn", &Panel_SavePicPolicyMessage::okBtn)
        .Field("closeBtnAlpha", &Panel_SavePicPolicyMessage::closeBtnAlpha)
        .Field("okBtnAlhpa", &Panel_SavePicPolicyMessage::okBtnAlhpa)
        .Field("windowRect", &Panel_SavePicPolicyMessage::windowRect)
        .Field("originalBGHeight", &Panel_SavePicPolicyMessage::originalBGHeight);
  }
  UIWindowClassRegistry::Register<Panel_SavePicPolicyMessage>("Panel_SavePicPolicyMessage");
}

void Panel_SavePicPolicyMessage::OnInitProperty(UIWindowProperty& property) {
  property.windowType = UIWindowType::Popup2;
  property.bgMaskMode = UIWindowBgMaskMode::Normal;
}

// Both buttons close the popup; OnClickButton hears every button of the window.
void Panel_SavePicPolicyMessage::OnInit() {}

// The height has to be taken before the first OnAfterShow, which would otherwise apply whatever
// the field held until then.
void Panel_SavePicPolicyMessage::OnInitEnd() { originalBGHeight = save_pic_popup::LaidOutHeight(windowRect); }

void Panel_SavePicPolicyMessage::OnAddBgMask(engine::SceneObject* mask) { m_bgMask = mask; }

engine::Graphic* Panel_SavePicPolicyMessage::MaskGraphic() const {
  // The handle may be empty, so a caller has to accept a null graphic.
  engine::SceneObject* mask = m_bgMask.Get();
  return mask ? mask->GetComponent<engine::Graphic>() : nullptr;
}

// Its buttons show at once (no fade, unlike the save confirmation).
void Panel_SavePicPolicyMessage::OnBeforeShow(const LV_WindowParamPtr&) {}

void Panel_SavePicPolicyMessage::OnAfterShow(const LV_WindowParamPtr&) {
  save_pic_popup::SetHeight(windowRect, originalBGHeight);
}

void Panel_SavePicPolicyMessage::OnClickButton(engine::SceneObject* button) {
  if (!button) return;
  // Compared by scene object, since the hook passes that and not the button component; an unset
  // handle matches nothing.
  const bool close = closeBtn.Get() && button == closeBtn->sceneObject();
  const bool ok = okBtn.Get() && button == okBtn->sceneObject();
  if (close || ok) Hide();
}

void Panel_SavePicPolicyMessage::EnterAnimation(const LV_WindowParamPtr&, std::function<void()> onComplete) {
  engine::RectTransform* body = windowRect.Get();
  LV_TweenTool::PopupOpen(body ? body->transform() : nullptr, MaskGraphic(), 0.f, std::move(onComplete));
}

void Panel_SavePicPolicyMessage::ExitAnimation(const LV_WindowParamPtr&, std::function<void()> onComplete) {
  // The callback goes to the tween even without a body, so reporting the end of the exit is left
  // to PopupClose.
  engine::RectTransform* body = windowRect.Get();
  LV_TweenTool::PopupClose(body ? body->transform() : nullptr, std::move(onComplete));
}
