/*
 * Handles the mail offer shown after a less than full rating. Clicks arrive through OnClickButton,
 * which compares the clicked object with the bound buttons; every recognised button ends in Hide,
 * and OK opens the contact mail before that. The enter and exit animations move the body together
 * with the background mask.
 */
#include "app_shell/windows/LV_WindowCommentTip.h"

#include "engine/core/type_registry.h"
#include "ui/UIWindowClassRegistry.h"
#include <utility>

#include "app_shell/GameHelper.h"
#include "engine/core/scene_object.h"
#include "ui/LV_TweenTool.h"

namespace {

// An unbound or destroyed button matches nothing, so its branch is simply not taken.
bool Is(engine::SceneObject* object, const engine::Handle<engine::Button>& button) {
  engine::Button* b = button.Get();
  return b && object == b->sceneObject();
}

}  // namespace

void LV_WindowCommentTip::OnInitProperty(UIWindowProperty& property) {
  property.windowType = UIWindowType::Popup2;
  property.bgMaskMode = UIWindowBgMaskMode::Black;
}

void LV_WindowCommentTip::OnClickButton(engine::SceneObject* button) {
  if (!button) return;
  if (Is(button, okBtn)) {
    GameHelper::GotoEmail_ContactUs();
    Hide();
  } else if (Is(button, laterBtn) || Is(button, closeBtn)) {
    Hide();
  }
}

void LV_WindowCommentTip::EnterAnimation(const LV_WindowParamPtr&, std::function<void()> onComplete) {
  // An unbound body is passed on as a null transform instead of being dereferenced.
  engine::RectTransform* body = bg.Get();
  LV_TweenTool::PopupOpen2(body ? body->transform() : nullptr, BgMaskImage(), std::move(onComplete));
}

void LV_WindowCommentTip::ExitAnimation(const LV_WindowParamPtr&, std::function<void()> onComplete) {
  engine::RectTransform* body = bg.Get();
  LV_TweenTool::PopupClose2(body ? body->transform() : nullptr, BgMaskImage(), std::move(onComplete));
}

void LV_WindowCommentTip::RegisterWindowClass() {
  // Skips a type that is already known, so a second call does not register the fields again.
  if (!engine::TypeRegistry::Find("LV_WindowCommentTip"))
    engine::TypeRegistry::Register<LV_WindowCommentTip>("LV_WindowCommentTip")
        .Field("bg", &LV_WindowCommentTip::bg)
        .Field("closeBtn", &LV_WindowCommentTip::closeBtn)
        .Field("laterBtn", &LV_WindowCommentTip::laterBtn)
        .Field("okBtn", &LV_WindowCommentTip::okBtn);
  UIWindowClassRegistry::Register<LV_WindowCommentTip>("LV_WindowCommentTip");
}
