#pragma once

#include "engine/canvas/selectable.h"
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "ui/LV_AWindow.h"

// What My Painting's room button opens while the player has no finished picture: a tip, closed by either button.
class Panel_EnterGalleryTip : public LV_AWindow {
 public:
  engine::Handle<engine::Button> closeBtn, okBtn;
  engine::Handle<engine::SceneObject> windowRect;

 protected:
  void OnInitProperty(UIWindowProperty& property) override;
  void OnClickButton(engine::SceneObject* button) override;
  void OnAndroidBackDown() override { Hide(); }
};
