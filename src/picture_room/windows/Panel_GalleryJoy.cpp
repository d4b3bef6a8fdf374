#include "picture_room/windows/Panel_GalleryJoy.h"

#include "picture_room/RoomManager.h"

void Panel_GalleryJoy::OnInitProperty(UIWindowProperty& property) {
  property.windowType = UIWindowType::Top;
  property.bgMaskMode = UIWindowBgMaskMode::Normal;
}

void Panel_GalleryJoy::OnClickButton(engine::SceneObject* button) {
  const engine::Button* close = m_closeBtn.Get();
  if (!button || !close || button != close->sceneObject()) return;
  Hide();
  // Outside the room the manager refuses the exit with its own warning.
  if (RoomManager* manager = RoomManager::InstanceNotAutoCreate()) manager->DestryScene();
}
