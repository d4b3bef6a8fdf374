/*
 * Runs a popup whose two buttons both lead to Hide. The body's height is measured once after init
 * and put back after each show, and the buttons stay hidden from OnBeforeShow until OnAfterShow.
 * The mask object given to OnAddBgMask is kept in a handle so that EnterAnimation can pass its
 * graphic to the opening tween.
 */
#include "app_shell/windows/Panel_SavePicMessage.h"

#include "app_shell/windows/SavePicPopupParts.h"
#include "engine/canvas/graphic.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_registry.h"
#include "ui/LV_TweenTool.h"
#include "ui/UIWindowClassRegistry.h"

void Panel_SavePicMessage::Register() {
  // Keeps the component type from being registered twice; the window class below is registered on
  // each call.
  if (!engine::TypeRegistry::Find("Panel_SavePicMessage")) {
    engine::TypeRegistry::Register<Panel_SavePicMessage>("Panel_SavePicMessage")
        .Field("closeBtn", &Panel_SavePicMessage::closeBtn)
        .Field("okBtn", &Panel_SavePicMessage::okBtn)
        .Field("closeBtnAlpha", &Panel_SavePicMessage::closeBtnAlpha)
        .Field("okBtnAlhpa", &Panel_SavePicMessage::okBtnAlhpa)
        .Field("windowRect", &Panel_SavePicMessage::windowRect)
        .Field("originalBGHeight", &Panel_SavePicMessage::originalBGHeight);
  }
  UIWindowClassRegistry::Register<Panel_SavePicMessage>("Panel_SavePicMessage");
}

void Panel_SavePicMessage::OnInitProperty(UIWindowProperty& property) {
  property.windowType = UIWindowType::Popup2;
  property.bgMaskMode = UIWindowBgMaskMode::Normal;
}

// Both buttons close the popup; OnClickButton hears every button of the window.
void Panel_SavePicMessage::OnInit() {}

void Panel_SavePicMessage::OnInitEnd() { originalBGHeight = save_pic_popup::LaidOutHeight(windowRect); }

void Panel_SavePicMessage::OnAddBgMask(engine::SceneObject* mask) { m_bgMask = mask; }

// Null while no mask object is held, and PopupOpen then receives that null.
engine::Graphic* Panel_SavePicMessage::MaskGraphic() const {
  engine::SceneObject* mask = m_bgMask.Get();
  return mask ? mask->GetComponent<engine::Graphic>() : nullptr;
}

// OnAfterShow undoes this; a show that ended before it would leave both buttons hidden.
void Panel_SavePicMessage::OnBeforeShow(const LV_WindowParamPtr&) {
  save_pic_popup::SetButtonShown(closeBtn, closeBtnAlpha, false);
  save_pic_popup::SetButtonShown(okBtn, okBtnAlhpa, false);
}

void Panel_SavePicMessage::OnAfterShow(const LV_WindowParamPtr&) {
  save_pic_popup::SetHeight(windowRect, originalBGHeight);
  save_pic_popup::SetButtonShown(closeBtn, closeBtnAlpha, true);
  save_pic_popup::SetButtonShown(okBtn, okBtnAlhpa, true);
}

void Panel_SavePicMessage::OnClickButton(engine::SceneObject* button) {
  if (!button) return;
  // Get() comes first, so an unset button is skipped instead of dereferenced.
  const bool close = closeBtn.Get() && button == closeBtn->sceneObject();
  const bool ok = okBtn.Get() && button == okBtn->sceneObject();
  if (close || ok) Hide();
}

void Panel_SavePicMessage::EnterAnimation(const LV_WindowParamPtr&, std::function<void()> onComplete) {
  // A missing body gives the tween a null transform; the completion callback is handed on in
  // either case.
  engine::RectTransform* body = windowRect.Get();
  LV_TweenTool::PopupOpen(body ? body->transform() : nullptr, MaskGraphic(), 0.f, std::move(onComplete));
}

void Panel_SavePicMessage::ExitAnimation(const LV_WindowParamPtr&, std::function<void()> onComplete) {
  engine::RectTransform* body = windowRect.Get();
  LV_TweenTool::PopupClose(body ? body->transform() : nullptr, std::move(onComplete));
}
