#include "picture_room/windows/Panel_EnterGalleryTip.h"

void Panel_EnterGalleryTip::OnInitProperty(UIWindowProperty& property) {
  property.windowType = UIWindowType::Popup2;
  property.bgMaskMode = UIWindowBgMaskMode::Black;
}

void Panel_EnterGalleryTip::OnClickButton(engine::SceneObject* button) {
  if (!button) return;
  const bool close = closeBtn.Get() && button == closeBtn->sceneObject();
  const bool ok = okBtn.Get() && button == okBtn->sceneObject();
  if (close || ok) Hide();
}
