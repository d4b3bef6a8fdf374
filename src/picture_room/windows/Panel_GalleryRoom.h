#pragma once

#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "picture_room/windows/GalleryPickWindow.h"
#include "ui/LV_AWindow.h"

// The room's HUD, shown once the room is ready and hidden when the player leaves. Its transparent mask covers the
// screen under the controls: a finger that starts on it looks around.
class Panel_GalleryRoom : public LV_AWindow {
 public:
  engine::Handle<engine::SceneObject> lookMask;
  engine::Handle<GalleryPickWindow> pickWindow;

 protected:
  void OnInitProperty(UIWindowProperty& property) override;
  void OnInitEnd() override;
  void OnBeforeShow(const LV_WindowParamPtr& showData) override;
  void OnBeforeHide(const LV_WindowParamPtr& hideData) override;
  void OnAfterHide(const LV_WindowParamPtr& hideData) override;
  // Leaving on the back key (Escape) is this desktop version's addition; the phone's back key did nothing here.
  void OnAndroidBackDown() override;
};
