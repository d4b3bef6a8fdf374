/*
 * Runs the passage between the main scene and the picture room as a chain of callbacks, and passes
 * calls from the room's objects to the player's save and the HUD. LoadScene hides the open
 * windows, shows the loading window and starts the load; OnRoomLoaded then tells that window to
 * fill up, and its hiding triggers OnRoomReady, which opens the room. DestryScene mirrors this
 * through OnRoomUnloaded and OnRoomLeft. m_phase decides which step may run, and the serial number
 * ties a callback to the passage that set it. The broker methods further down read the registered
 * controller and the faced frame, and fall back to a neutral result when either is gone.
 */
#include "picture_room/RoomManager.h"

#include <algorithm>

#include "ads_analytics/EventMgr.h"
#include "app_shell/windows/Panel_CommonLoading.h"
#include "content/agents/LV_PlayerConfigAgent.h"
#include "content/catalogue/DataManager.h"
#include "engine/canvas/selectable.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/io/templates.h"
#include "framework/hubs/LorviResponse.h"
#include "picture_room/scene/CharactorController.h"
#include "picture_room/scene/RoomPicController.h"
#include "picture_room/scene/RoomPicData.h"
#include "ui/LV_AWindow.h"
#include "ui/UIManager.h"

namespace {

// Reads the data manager without creating one, so callers must accept null.
LV_PlayerConfigAgent* Player() {
  DataManager* data = DataManager::InstanceNotAutoCreate();
  return data ? data->playerDataProxy() : nullptr;
}

// A scene that is listed but still loading counts as absent, which lets currentScene() double as
// the test for a usable room.
engine::Scene* LoadedSceneAt(int index) {
  for (engine::Scene* s : engine::SceneManager::LoadedScenes())
    if (s && s->buildIndex() == index && s->isLoaded()) return s;
  return nullptr;
}

}  // namespace

void RoomManager::OnInit() {
  m_mainSceneIndex = 0;
  MakeControls();
}

void RoomManager::OnDestroy() {
  SceneSingleton<RoomManager>::OnDestroy();
  // The controls are kept across scenes, so no scene unload removes them; the manager has to
  // destroy them itself.
  if (engine::SceneObject* controls = joyObj.Get()) engine::Destroy(controls);
}

// The room's on-screen controls (stick and back button) belong to the main scene and live as long as the manager.
void RoomManager::MakeControls() {
  if (joyObj) return;
  engine::SceneObject* controls = engine::Templates::Instantiate(kControlsTemplate, nullptr);
  if (!controls) {
    LOG_ERROR("RoomManager: no room controls template '" + std::string(kControlsTemplate) + "'");
    return;
  }
  controls->SetName("RoomControls");
  engine::SceneManager::KeepAcrossScenes(controls);
  // They start hidden; ShowJoy switches them on once the room is ready.
  controls->SetActive(false);
  joyObj = engine::Handle<engine::SceneObject>(controls);
  engine::Transform* back = controls->transform()->Find("BackBtn");
  if (engine::Button* button = back ? back->sceneObject()->GetComponent<engine::Button>() : nullptr) {
    // The click handler holds a handle, not a raw pointer, because the button is a separate object
    // and could be clicked after the manager is gone.
    engine::Handle<RoomManager> self(this);
    button->on_click.Add([self] {
      if (RoomManager* m = self.Get()) m->OnClickBackHome();
    });
  }
}

engine::Scene* RoomManager::currentScene() const { return LoadedSceneAt(kRoomSceneIndex); }

void RoomManager::LoadScene(const std::optional<std::string>& picNameID) {
  if (m_phase != Phase::Outside) {
    engine::WriteLog(engine::LogType::Warning, "RoomManager: already in or entering the room; the entry is ignored");
    return;
  }
  m_phase = Phase::Entering;
  // The number is taken before the callbacks capture it. If entry 1 is backed out, the serial
  // becomes 2 and the next entry gets 3, so a late callback still holding 1 matches nothing.
  const int serial = ++m_serial;
  // 1-2
  isInGalleryRoom = true;
  engine::Handle<RoomManager> self(this);
  // Set before the loading window is shown, so the hook is in place however soon that window
  // hides.
  Panel_CommonLoading::OnLoadingHided = [self, serial] {
    if (RoomManager* m = self.Get(); m && m->m_serial == serial) m->OnRoomReady();
  };
  // 3-5
  HideShownWindows();
  // Has to follow HideShownWindows: shown earlier, the loading window would be in the list of
  // shown windows and be switched off with the rest.
  ShowLoadingWindow();
  currentPicNameID = picNameID;
  // 6-7
  engine::AsyncOp op = engine::SceneManager::LoadSceneAdditiveAsync(kRoomSceneIndex);
  op.OnCompleted([self, serial] {
    if (RoomManager* m = self.Get(); m && m->m_serial == serial) m->OnRoomLoaded();
  });
}

// Reaching this point does not yet put the player in the room. It checks that the scene is loaded
// and that its controller has called RegisterRoom, then lets the loading window finish;
// OnRoomReady does the rest.
void RoomManager::OnRoomLoaded() {
  if (m_phase != Phase::Entering) return;
  if (!currentScene() || !current_roomController) {
    LOG_ERROR("加载场景失败");
    BackOut("the room scene did not load");
    return;
  }
  if (Panel_CommonLoading::OnPercent2Full) Panel_CommonLoading::OnPercent2Full();
}

void RoomManager::OnRoomReady() {
  if (m_phase != Phase::Entering) return;
  engine::Scene* room = currentScene();
  if (!room || !current_roomController) {
    // The loading window gave up waiting (or the load failed before it hid): never a black screen.
    BackOut("the room was not ready when the loading window closed");
    return;
  }
  // From here on DestryScene accepts an exit; during Entering it refuses.
  m_phase = Phase::Inside;
  engine::SceneManager::SetActiveScene(room);
  ShowJoy(true);
  if (UIManager* mgr = UIManager::InstanceNotAutoCreate()) mgr->ShowWindow(kRoomWindow, true, nullptr);
}

// Undoes a half-finished entry from either failure point. The serial, the phase and the loading
// hook are reset before the loading window is hidden, so that its hiding cannot start OnRoomReady
// for the abandoned entry.
void RoomManager::BackOut(const std::string& why) {
  engine::WriteLog(engine::LogType::Warning, "RoomManager: " + why + "; back to where the player was");
  ++m_serial;
  m_phase = Phase::Outside;
  isInGalleryRoom = false;
  Panel_CommonLoading::OnLoadingHided = nullptr;
  // The unload is not waited for; the player's windows come back straight away.
  if (engine::Scene* room = currentScene()) (void)engine::SceneManager::UnloadSceneAsync(room);
  current_roomController = {};
  currentHangRoomPicData = {};
  if (UIManager* mgr = UIManager::InstanceNotAutoCreate()) {
    if (LV_AWindow* loading = mgr->FindWindow(kLoadingWindow); loading && loading->IsShown())
      mgr->HideWindow(loading, false, nullptr);
  }
  ShowJoy(false);
  ShowHiddenWindows();
}

// Starts the exit, which ends in OnRoomLeft once the loading window has hidden. The phase changes
// first, so a second press of the back button is ignored.
void RoomManager::DestryScene() {
  if (m_phase != Phase::Inside) {
    engine::WriteLog(engine::LogType::Warning,
                     "RoomManager: not in the room (or already leaving); the exit is ignored");
    return;
  }
  m_phase = Phase::Leaving;
  // The exit takes its own number too, which retires callbacks left over from the entry.
  const int serial = ++m_serial;
  // 1-3
  LorviResponse::OnRefreshDrawedWindow.Raise();
  EventMgr::SendExitGallery();
  // Cleared at the start of the exit, so a ShowJoy(true) arriving while the room unloads cannot
  // bring the stick back.
  isInGalleryRoom = false;
  // 4-6
  ShowLoadingWindow();
  if (UIManager* mgr = UIManager::InstanceNotAutoCreate()) mgr->HideWindow(kRoomWindow, true, nullptr);
  engine::Handle<RoomManager> self(this);
  Panel_CommonLoading::OnLoadingHided = [self, serial] {
    if (RoomManager* m = self.Get(); m && m->m_serial == serial) m->OnRoomLeft();
  };
  // 7-8
  currentHangRoomPicData = {};
  engine::Scene* room = currentScene();
  // With no room to unload, an already completed operation takes its place, so the same callback
  // still runs and the loading window is still told to finish.
  engine::AsyncOp op = room ? engine::SceneManager::UnloadSceneAsync(room) : engine::AsyncOp::Completed();
  if (!room) LOG_ERROR("卸载场景异常");
  op.OnCompleted([self, serial] {
    if (RoomManager* m = self.Get(); m && m->m_serial == serial) m->OnRoomUnloaded();
  });
  (void)engine::SceneManager::UnloadUnusedAssetsAsync();
}

void RoomManager::OnRoomUnloaded() {
  if (currentScene()) LOG_ERROR("卸载场景异常");  // logged; the exit still completes
  // Dropped only now, so broker calls made while the scene was unloading could still reach the
  // controller if it was alive.
  current_roomController = {};
  if (Panel_CommonLoading::OnPercent2Full) Panel_CommonLoading::OnPercent2Full();
}

// The last step of the exit: it makes the main scene active again and gives the player back the
// windows hidden on entry. LoadScene is refused until the phase is Outside.
void RoomManager::OnRoomLeft() {
  if (m_phase != Phase::Leaving) return;
  m_phase = Phase::Outside;
  for (engine::Scene* s : engine::SceneManager::LoadedScenes())
    if (s && s->buildIndex() == m_mainSceneIndex) {
      engine::SceneManager::SetActiveScene(s);
      break;
    }
  ShowJoy(false);
  ShowHiddenWindows();
}

void RoomManager::OnClickBackHome() {
  // DestryScene does not hide the controls itself; without this line they would stay on screen
  // until OnRoomLeft.
  if (engine::SceneObject* joy = joyObj.Get()) joy->SetActive(false);
  DestryScene();
}

// Hiding works at any time, but showing needs isInGalleryRoom, so a stray call outside the room
// has no effect.
void RoomManager::ShowJoy(bool active) {
  if (engine::SceneObject* joy = joyObj.Get()) joy->SetActive(active && isInGalleryRoom);
}

// Must have been called by the time the scene load completes, since OnRoomLoaded treats a missing
// controller as a failed load.
void RoomManager::RegisterRoom(RoomPicController* room) {
  current_roomController = engine::Handle<RoomPicController>(room);
}

// Switches the windows' scene objects off instead of closing them, so they return as they were.
// The handles kept here are the list ShowHiddenWindows works from.
void RoomManager::HideShownWindows() {
  UIManager* mgr = UIManager::InstanceNotAutoCreate();
  std::vector<LV_AWindow*> shown = mgr ? mgr->GetAllShownWindows() : std::vector<LV_AWindow*>{};
  if (shown.empty()) {
    // Forgets the list of an earlier visit, which would otherwise be switched on again when
    // leaving.
    m_hideWindows.reset();
    return;
  }
  m_hideWindows.emplace();
  for (LV_AWindow* w : shown) {
    m_hideWindows->push_back(engine::Handle<LV_AWindow>(w));
    if (engine::SceneObject* obj = w->sceneObject()) obj->SetActive(false);
  }
  // The window manager is not told; the back key must still not reach a window no one sees.
  mgr->MarkTopWindowDirty();
}

void RoomManager::ShowHiddenWindows() {
  if (!m_hideWindows) return;
  for (const auto& h : *m_hideWindows)
    if (LV_AWindow* w = h.Get())
      if (engine::SceneObject* obj = w->sceneObject()) obj->SetActive(true);
  if (UIManager* mgr = UIManager::InstanceNotAutoCreate()) mgr->MarkTopWindowDirty();
}

LV_AWindow* RoomManager::ShowLoadingWindow() {
  UIManager* mgr = UIManager::InstanceNotAutoCreate();
  return mgr ? mgr->ShowWindow(kLoadingWindow, true, nullptr) : nullptr;
}

// --- broker ---

std::string RoomManager::GetCurrentRoomName() const {
  const RoomPicController* room = current_roomController.Get();
  return room ? room->GetRoomName() : std::string();
}

// Area 1 is the answer while no room is registered.
int RoomManager::GetCurrentMaxAreaID() const {
  const RoomPicController* room = current_roomController.Get();
  return room ? room->GetMaxUnLockAreaID() : 1;
}

// The faced frame is stored before the HUD hears of it, so a listener that asks for the picture on
// it gets the new frame. HangPic and RemovePic act on this stored frame.
void RoomManager::OnTriggerEnterHang(RoomPicData* target, bool isHideRemoveBtn) {
  currentHangRoomPicData = engine::Handle<RoomPicData>(target);
  if (hud.onTriggerEnterHang) hud.onTriggerEnterHang(target, isHideRemoveBtn);
}

void RoomManager::OnTriggerExitHang(RoomPicData* target) {
  currentHangRoomPicData = {};
  if (hud.onTriggerExitHang) hud.onTriggerExitHang(target);
}

void RoomManager::OnTriggerEnterWall(WallPicData* wall) {
  if (hud.onTriggerEnterWall) hud.onTriggerEnterWall(wall);
}

void RoomManager::OnTriggerExitWall(WallPicData* wall) {
  if (hud.onTriggerExitWall) hud.onTriggerExitWall(wall);
}

// Puts a picture in hand and reports the event; nothing is hung yet. posID goes into the report
// only, as HangPic takes its position from the faced frame.
void RoomManager::SetHandPic(const std::string& picNameID, int posID) {
  EventMgr::SendHangPic(picNameID, posID);
  currentPicNameID = picNameID;
}

void RoomManager::HangPic() {
  RoomPicController* room = current_roomController.Get();
  const RoomPicData* faced = currentHangRoomPicData.Get();
  // Needs a room, a faced frame and a picture in hand; lacking one, it does nothing. The picture
  // stays in hand afterwards and can be hung again elsewhere.
  if (!room || !faced || !currentPicNameID) return;
  room->HangPaintTexAndRecord(faced->posID, *currentPicNameID);
}

void RoomManager::RemovePic() {
  RoomPicController* room = current_roomController.Get();
  const RoomPicData* faced = currentHangRoomPicData.Get();
  if (room && faced) room->RemoveHangPaintTexAndRecord(faced->posID);
}

// Looks the picture up by room name and decimal position; an empty text also stands for no faced
// frame or no player data.
std::string RoomManager::GetPicNameInRoomAndPosID() const {
  const RoomPicData* faced = currentHangRoomPicData.Get();
  LV_PlayerConfigAgent* player = Player();
  if (!faced || !player) return {};
  return player->GetPicNameByRoomAndPosID(GetCurrentRoomName(), std::to_string(faced->posID));
}

WallPicData* RoomManager::GetWallPicData(int wallID) const {
  const RoomPicController* room = current_roomController.Get();
  return room ? room->GetWallPicData(wallID) : nullptr;
}

bool RoomManager::CheckAreaIsFinished(int areaID) const {
  const RoomPicController* room = current_roomController.Get();
  return room && room->CheckAreaIsFinished(areaID);
}

bool RoomManager::CheckOpenArea(int areaID) const {
  const RoomPicController* room = current_roomController.Get();
  // An area below the highest unlocked one is raised to it: with 4 unlocked, asking for 2 checks
  // 4, while asking for 6 checks 6.
  return room && room->CheckOpenThisArea(std::max(areaID, room->GetMaxUnLockAreaID()));
}

void RoomManager::PlayUnLockAnimation(int areaID, std::function<void()> onComplete) {
  // Without a room onComplete is dropped uncalled, so a caller must not rely on it to continue.
  if (RoomPicController* room = current_roomController.Get()) room->PlayUnLockAnimation(areaID, std::move(onComplete));
}

void RoomManager::SetCharactorFreeze(bool freeze) {
  if (RoomPicController* room = current_roomController.Get()) room->SetCharactorFreeze(freeze);
}

int RoomManager::GetOwnAreaID(int posID) const {
  const RoomPicController* room = current_roomController.Get();
  // -1 means that no room is registered.
  return room ? room->GetOwnAreaID(posID) : -1;
}

void RoomManager::UnLockWallByID(const std::string& wallID) {
  RoomPicController* room = current_roomController.Get();
  LV_PlayerConfigAgent* player = Player();
  if (!room || !player) return;
  // The unlock is recorded with the text as given, before it is parsed. An id of "3" also raises
  // the room's limit through SetMaxUnLockAreaID(3); one that std::stoi rejects keeps its record
  // and only logs a warning.
  player->UnLockGalleryWall(room->GetRoomName(), wallID);
  try {
    room->SetMaxUnLockAreaID(std::stoi(wallID));
  } catch (const std::exception&) {
    engine::WriteLog(engine::LogType::Warning, "RoomManager: wall id '" + wallID + "' is no number");
  }
}

void RoomManager::UnLockGalleryPos(const std::string& posID) {
  LV_PlayerConfigAgent* player = Player();
  if (player) player->UnLockGalleryPos(GetCurrentRoomName(), posID);
}

bool RoomManager::IsWatchVideotoToUnLockGalleryWall(const std::string& wallID) const {
  LV_PlayerConfigAgent* player = Player();
  return player && player->IsWatchVideotoToUnLockGalleryWall(GetCurrentRoomName(), wallID);
}
