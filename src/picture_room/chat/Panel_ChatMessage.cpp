/*
 * Shows the count of new likes in a small popup and marks them read in the same step. The count is
 * taken from the red-point manager each time the window is about to show, so the label is right
 * before the opening animation starts. The close button and the Android back key both hide the
 * window.
 */
#include "picture_room/chat/Panel_ChatMessage.h"

#include <string>

#include "app_shell/RedPointMgr.h"
#include "engine/core/type_registry.h"
#include "ui/LV_TweenTool.h"
#include "ui/UIWindowClassRegistry.h"

void Panel_ChatMessage::OnInitProperty(UIWindowProperty& property) {
  property.windowType = UIWindowType::Popup;
  property.bgMaskMode = UIWindowBgMaskMode::Black;
}

void Panel_ChatMessage::OnInitEnd() {
  if (LV_BtnScale* b = m_closeBtn.Get()) b->on_click.Add([this] { Hide(true); });
}

void Panel_ChatMessage::OnBeforeShow(const LV_WindowParamPtr&) {
  // Without a manager the window still opens and reports 0 likes.
  RedPointMgr* dots = RedPointMgr::Instance();
  const int likes = dots ? dots->GetTotalFakeLike() : 0;
  // The number is passed as a prefix with its own trailing space, so 5 likes give "5 " ahead of
  // the text found under the key.
  if (LV_LocalizationImp* label = m_text2.Get()) label->SetText(std::to_string(likes) + " ", kTextKey, "", {});
  // Marking as read comes after the total was taken; the other way round, the label could miss the
  // likes it is meant to announce.
  if (dots) dots->ReadFakeLikeMessage();
}

void Panel_ChatMessage::EnterAnimation(const LV_WindowParamPtr&, std::function<void()> onComplete) {
  engine::RectTransform* body = panel.Get();
  LV_TweenTool::PopupOpen2(body ? body->transform() : nullptr, BgMaskImage(), std::move(onComplete));
}

void Panel_ChatMessage::ExitAnimation(const LV_WindowParamPtr&, std::function<void()> onComplete) {
  engine::RectTransform* body = panel.Get();
  LV_TweenTool::PopupClose2(body ? body->transform() : nullptr, BgMaskImage(), std::move(onComplete));
}

void Panel_ChatMessage::Register() {
  if (!engine::TypeRegistry::Find("Panel_ChatMessage")) {
    engine::TypeRegistry::Register<Panel_ChatMessage>("Panel_ChatMessage")
        .Field("m_text2", &Panel_ChatMessage::m_text2)
        .Field("m_closeBtn", &Panel_ChatMessage::m_closeBtn)
        .Field("panel", &Panel_ChatMessage::panel);
  }
  UIWindowClassRegistry::Register<Panel_ChatMessage>("Panel_ChatMessage");
}
