/*
 * Makes the picture room's components and windows known by name, then starts the room's manager
 * and links it to code that must not depend on it directly. Registration pairs each type name with
 * its class and its field names with member pointers, and guards against registering the same type
 * twice. Window classes go into a second registry, after their component type is known. Starting
 * is a separate step: it names the physics layers, creates the manager and installs two callbacks
 * that look the manager up each time they run.
 */
#include "picture_room/PictureRoomWindows.h"

#include "app_shell/MainListener_DZ.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_registry.h"
#include "engine/physics/layers.h"
#include "picture_room/RoomJostick.h"
#include "picture_room/RoomManager.h"
#include "picture_room/chat/ChatWindows.h"
#include "picture_room/scene/CharactorController.h"
#include "picture_room/scene/CharactorTrigger.h"
#include "picture_room/scene/RoomCameraView.h"
#include "picture_room/scene/RoomPicController.h"
#include "picture_room/scene/RoomPicData.h"
#include "picture_room/scene/WallPicData.h"
#include "picture_room/windows/GalleryPickItem.h"
#include "picture_room/windows/GalleryPickWindow.h"
#include "picture_room/windows/Panel_EnterGalleryTip.h"
#include "picture_room/windows/Panel_GalleryJoy.h"
#include "picture_room/windows/Panel_GalleryRoom.h"
#include "picture_room/windows/TutorialOverlayProgram.h"
#include "ui/UIWindowClassRegistry.h"
#include "ui/shared/RoomJoystick.h"

namespace {

// The layers the room scene's frames and the walker's reach stand on (the numbers the room tool writes).
constexpr int kPicBoxLayer = 8;
// These are layer numbers; the names paired with them in StartPictureRoom come from
// RoomPicController and CharactorTrigger, one of which also calls its constant kPicBoxLayer.
constexpr int kPicBoxTriggerLayer = 9;

void RegisterSceneTypes() {
  using engine::TypeRegistry;
  // One type stands for the whole set: if RoomPicController is already known, none of the types
  // below is registered. A type added to this function is therefore covered by the same check and
  // must not rely on being registered separately.
  if (TypeRegistry::Find("RoomPicController")) return;
  // Message binds a name to a method, so "LoadScene" reaches LoadSceneMessage; the two names
  // differ and the string is the one callers need.
  TypeRegistry::Register<RoomManager>("RoomManager").Message("LoadScene", &RoomManager::LoadSceneMessage);
  TypeRegistry::Register<WallPicData>("WallPicData")
      .Field("wallID", &WallPicData::wallID)
      .Field("m_unlockAnimator", &WallPicData::m_unlockAnimator);
  TypeRegistry::Register<RoomPicData>("RoomPicData");
  // The strings are the field names the registry knows. Renaming a member alone leaves them as
  // they are, so the member pointer and the string have to be considered separately.
  TypeRegistry::Register<RoomPicController>("RoomPicController")
      .Field("m_charactorController", &RoomPicController::m_charactorController)
      .Field("m_charactorTrans", &RoomPicController::m_charactorTrans)
      .Field("framesRoot", &RoomPicController::framesRoot)
      .Field("wallsRoot", &RoomPicController::wallsRoot)
      .Field("cameraPointsRoot", &RoomPicController::cameraPointsRoot)
      .Field("lockPosIDByVideo", &RoomPicController::lockPosIDByVideo)
      .Field("lockWallByVideo", &RoomPicController::lockWallByVideo)
      .Field("lockArea1", &RoomPicController::lockArea1)
      .Field("lockArea2", &RoomPicController::lockArea2)
      .Field("lockArea3", &RoomPicController::lockArea3)
      .Field("lockArea4", &RoomPicController::lockArea4)
      .Field("currentRoomName", &RoomPicController::currentRoomName)
      .Field("hangFlagTemplate", &RoomPicController::hangFlagTemplate)
      .Field("hangVideoTemplate", &RoomPicController::hangVideoTemplate)
      .Field("hangEffTemplate", &RoomPicController::hangEffTemplate)
      .Field("tutorialPointEff", &RoomPicController::tutorialPointEff);
  TypeRegistry::Register<CharactorController>("CharactorController")
      .Field("sensitivetyX", &CharactorController::sensitivetyX)
      .Field("sensitivetyY", &CharactorController::sensitivetyY)
      .Field("moveSpeed", &CharactorController::moveSpeed);
  // Registered without fields: the type can be found by name, but exposes no members through the
  // registry.
  TypeRegistry::Register<CharactorTrigger>("CharactorTrigger");
  TypeRegistry::Register<RoomCameraView>("RoomCameraView").Field("renderScale", &RoomCameraView::renderScale);
  TypeRegistry::Register<RoomJostick>("RoomJostick")
      .Field("m_target", &RoomJostick::m_target)
      .Field("m_JoyRoot", &RoomJostick::m_JoyRoot);
}

}  // namespace

// May be called again without registering the component types of this function twice, as each
// group below checks the registry first. The window class entries are made on every call.
void RegisterPictureRoomWindows() {
  RegisterSceneTypes();
  RegisterTutorialOverlayProgram();
  RegisterChatWindows();
  // Panel_GalleryRoom is registered last of the three types in this block, so finding it means the
  // pick item and pick window were registered before it. Keep it last if another type joins the
  // block.
  if (!engine::TypeRegistry::Find("Panel_GalleryRoom")) {
    engine::TypeRegistry::Register<GalleryPickItem>("GalleryPickItem")
        .Field("pic", &GalleryPickItem::pic)
        .Field("loading", &GalleryPickItem::loading)
        .Field("totalBtn", &GalleryPickItem::totalBtn);
    engine::TypeRegistry::Register<GalleryPickWindow>("GalleryPickWindow")
        .Field("m_OpenListBtn", &GalleryPickWindow::m_OpenListBtn)
        .Field("m_OpenListBtnAD", &GalleryPickWindow::m_OpenListBtnAD)
        .Field("m_OpenWallBtn", &GalleryPickWindow::m_OpenWallBtn)
        .Field("m_hangRoot", &GalleryPickWindow::m_hangRoot)
        .Field("m_RemoveHangBtn", &GalleryPickWindow::m_RemoveHangBtn)
        .Field("m_HangBtn", &GalleryPickWindow::m_HangBtn)
        .Field("m_closeBtn", &GalleryPickWindow::m_closeBtn)
        .Field("scrollRectRoot", &GalleryPickWindow::scrollRectRoot)
        .Field("strip0", &GalleryPickWindow::strip0)
        .Field("strip1", &GalleryPickWindow::strip1)
        .Field("strip0Group", &GalleryPickWindow::strip0Group)
        .Field("strip1Group", &GalleryPickWindow::strip1Group)
        .Field("verticleAdsorbScrollRects0", &GalleryPickWindow::verticleAdsorbScrollRects0)
        .Field("verticleAdsorbScrollRects1", &GalleryPickWindow::verticleAdsorbScrollRects1)
        .Field("m_tutorialMaskObj", &GalleryPickWindow::m_tutorialMaskObj)
        .Field("m_OpenListBtn_Tutorial", &GalleryPickWindow::m_OpenListBtn_Tutorial)
        .Field("m_TotalBtn_Tutorial", &GalleryPickWindow::m_TotalBtn_Tutorial)
        .Field("m_OpenListBtn_Hand_Tutorial", &GalleryPickWindow::m_OpenListBtn_Hand_Tutorial)
        .Field("m_TotalBtn_Hand_Tutorial", &GalleryPickWindow::m_TotalBtn_Hand_Tutorial)
        .Field("m_Move_Hand_Tutorial", &GalleryPickWindow::m_Move_Hand_Tutorial)
        .Field("m_TutorialDescriptionObj", &GalleryPickWindow::m_TutorialDescriptionObj)
        .Field("m_TutorialDesText", &GalleryPickWindow::m_TutorialDesText);
    engine::TypeRegistry::Register<Panel_GalleryRoom>("Panel_GalleryRoom")
        .Field("lookMask", &Panel_GalleryRoom::lookMask)
        .Field("pickWindow", &Panel_GalleryRoom::pickWindow);
  }
  // Outside the check on purpose of order: the component type exists by now whether this call
  // registered it or an earlier one did.
  UIWindowClassRegistry::Register<Panel_GalleryRoom>("Panel_GalleryRoom");
  // This window has its own check, independent of the gallery room's. The condition covers the
  // whole chained statement up to its semicolon, but not the window class entry after it.
  if (!engine::TypeRegistry::Find("Panel_EnterGalleryTip"))
    engine::TypeRegistry::Register<Panel_EnterGalleryTip>("Panel_EnterGalleryTip")
        .Field("closeBtn", &Panel_EnterGalleryTip::closeBtn)
        .Field("okBtn", &Panel_EnterGalleryTip::okBtn)
        .Field("windowRect", &Panel_EnterGalleryTip::windowRect);
  UIWindowClassRegistry::Register<Panel_EnterGalleryTip>("Panel_EnterGalleryTip");
  if (!engine::TypeRegistry::Find("Panel_GalleryJoy"))
    engine::TypeRegistry::Register<Panel_GalleryJoy>("Panel_GalleryJoy")
        .Field("m_closeBtn", &Panel_GalleryJoy::m_closeBtn);
  UIWindowClassRegistry::Register<Panel_GalleryJoy>("Panel_GalleryJoy");
}

void StartPictureRoom() {
  (void)engine::Layers::SetLayerName(kPicBoxLayer, RoomPicController::kPicBoxLayer);
  (void)engine::Layers::SetLayerName(kPicBoxTriggerLayer, CharactorTrigger::kTriggerLayer);
  // Called for its effect, with the result unused: the manager is made here, since the callbacks
  // below use the lookup that does not create one.
  RoomManager::Instance();
  // No manager pointer is captured, so the answer follows the manager's current state. Without a
  // manager the player counts as outside the room, and asking does not create one.
  MainListener_DZ::Sources::Get().isInGalleryRoom = [] {
    const RoomManager* m = RoomManager::InstanceNotAutoCreate();
    return m && m->isInGalleryRoom;
  };
  // A request to show or hide the joystick is dropped when there is no manager, so a popup can ask
  // outside the room too.
  RoomJoystick::showJoy = [](bool show) {
    if (RoomManager* m = RoomManager::InstanceNotAutoCreate()) m->ShowJoy(show);
  };
}
