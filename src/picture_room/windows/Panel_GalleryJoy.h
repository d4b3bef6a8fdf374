#pragma once

#include "engine/canvas/selectable.h"
#include "engine/core/handle.h"
#include "ui/LV_AWindow.h"

// A joystick window whose close button leaves the room. Nothing in the app opens it (`--open-window` shows it); its
// other hooks do nothing.
class Panel_GalleryJoy : public LV_AWindow {
 public:
  engine::Handle<engine::Button> m_closeBtn;

 protected:
  void OnInitProperty(UIWindowProperty& property) override;
  void OnClickButton(engine::SceneObject* button) override;
};
