/*
 * Wires a popup's three buttons when the window is set up and lets its two share buttons run a
 * callback supplied from outside. A share click goes through one path: check the handler, run it,
 * then hide. The window animates its panel together with the background mask, and passes the
 * completion callback on to the tween helper.
 */
#include "paint_ui/windows/Panel_ShareTip.h"

#include "engine/core/type_registry.h"
#include "ui/LV_TweenTool.h"
#include "ui/UIWindowClassRegistry.h"

void Panel_ShareTip::OnInitProperty(UIWindowProperty& property) {
  property.windowType = UIWindowType::Popup;
  property.bgMaskMode = UIWindowBgMaskMode::Black;
}

void Panel_ShareTip::OnInitEnd() {
  if (LV_BtnScale* b = btn_close.Get()) b->on_click.Add([this] { Hide(true); });
  // The member is read at the click, not copied here, so a handler assigned after this setup still
  // takes effect.
  if (LV_BtnScale* b = btn_sharePhoto.Get()) b->on_click.Add([this] { Share(sharePhotoHandler); });
  if (LV_BtnScale* b = btn_shareVideo.Get()) b->on_click.Add([this] { Share(shareVideoHandler); });
}

void Panel_ShareTip::Share(const std::function<void()>& handler) {
  if (!handler) return;
  const std::function<void()> call = handler;  // the handler may replace itself
  call();
  // Reached only after the handler returns, so the handler runs before this popup starts to hide.
  Hide(false);
}

void Panel_ShareTip::EnterAnimation(const LV_WindowParamPtr&, std::function<void()> onComplete) {
  engine::RectTransform* body = panel.Get();
  LV_TweenTool::PopupOpen2(body ? body->transform() : nullptr, BgMaskImage(), std::move(onComplete));
}

void Panel_ShareTip::ExitAnimation(const LV_WindowParamPtr&, std::function<void()> onComplete) {
  engine::RectTransform* body = panel.Get();
  LV_TweenTool::PopupClose2(body ? body->transform() : nullptr, BgMaskImage(), std::move(onComplete));
}

void Panel_ShareTip::Register() {
  // The type is registered once, while the window class entry below is made on every call.
  if (!engine::TypeRegistry::Find("Panel_ShareTip")) {
    engine::TypeRegistry::Register<Panel_ShareTip>("Panel_ShareTip")
        .Field("panel", &Panel_ShareTip::panel)
        .Field("btn_close", &Panel_ShareTip::btn_close)
        .Field("btn_sharePhoto", &Panel_ShareTip::btn_sharePhoto)
        .Field("btn_shareVideo", &Panel_ShareTip::btn_shareVideo);
  }
  UIWindowClassRegistry::Register<Panel_ShareTip>("Panel_ShareTip");
}
