/*
 * Connects the room's HUD window with the pick window inside it and with the room manager. Before
 * each show it hands the stick its look surface and fills the manager's hud callbacks, which
 * forward what the walker faces to the pick window; before each hide it empties them again. The
 * pick window is set up once the window's own initialisation ends.
 */
#include "picture_room/windows/Panel_GalleryRoom.h"

#include "picture_room/RoomJostick.h"
#include "picture_room/RoomManager.h"

namespace {

// Looked up on each call and not kept, so a stick that is gone gives null. The true argument
// includes inactive children, so a hidden stick is found too.
RoomJostick* Stick() {
  RoomManager* manager = RoomManager::InstanceNotAutoCreate();
  engine::SceneObject* joy = manager ? manager->joyObj.Get() : nullptr;
  return joy ? joy->GetComponentInChildren<RoomJostick>(true) : nullptr;
}

}  // namespace

void Panel_GalleryRoom::OnInitProperty(UIWindowProperty& property) {
  property.windowType = UIWindowType::Normal2;
  property.bgMaskMode = UIWindowBgMaskMode::None;
}

void Panel_GalleryRoom::OnInitEnd() {
  if (GalleryPickWindow* pick = pickWindow.Get()) pick->PanelInit();
}

void Panel_GalleryRoom::OnBeforeShow(const LV_WindowParamPtr&) {
  if (RoomJostick* stick = Stick()) stick->lookSurface = lookMask;
  // The room manager tells the HUD what the walker faces while the window shows.
  engine::Handle<GalleryPickWindow> pick = pickWindow;
  if (RoomManager* manager = RoomManager::InstanceNotAutoCreate()) {
    // The callbacks live in the manager, outside this window, so they capture a handle: once the
    // pick window is gone they do nothing.
    manager->hud.onTriggerEnterHang = [pick](RoomPicData* f, bool hideRemove) {
      if (GalleryPickWindow* w = pick.Get()) w->OnTriggerEnterHang(f, hideRemove);
    };
    manager->hud.onTriggerExitHang = [pick](RoomPicData*) {
      if (GalleryPickWindow* w = pick.Get()) w->OnTriggerExitHang();
    };
    manager->hud.onTriggerEnterWall = [pick](WallPicData* wall) {
      if (GalleryPickWindow* w = pick.Get()) w->OnTriggerEnterWall(wall);
    };
    manager->hud.onTriggerExitWall = [pick](WallPicData* wall) {
      if (GalleryPickWindow* w = pick.Get()) w->OnTriggerExitWall(wall);
    };
  }
  if (GalleryPickWindow* pick = pickWindow.Get()) pick->OnBeforeShow();
}

void Panel_GalleryRoom::OnBeforeHide(const LV_WindowParamPtr&) {
  // The callbacks go first, so no change in what is faced reaches the pick window while it closes.
  if (RoomManager* manager = RoomManager::InstanceNotAutoCreate()) manager->hud = {};
  if (GalleryPickWindow* pick = pickWindow.Get()) pick->OnBeforeHide();
}

void Panel_GalleryRoom::OnAfterHide(const LV_WindowParamPtr&) {
  // Released after the hide and not before it, so the look surface stays in place until the window
  // is gone.
  if (RoomJostick* stick = Stick()) stick->lookSurface = {};
}

void Panel_GalleryRoom::OnAndroidBackDown() {
  if (RoomManager* manager = RoomManager::InstanceNotAutoCreate()) manager->OnClickBackHome();
}
