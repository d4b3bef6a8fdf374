#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "framework/SceneSingleton.h"

class LV_AWindow;
class RoomPicController;
class RoomPicData;
class WallPicData;
namespace engine {
class Scene;
}

// The one way into and out of the picture room (build scene 1, loaded over the main scene behind the loading
// window), and the broker between the room's scene objects and its HUD. Lives on "[RoomManager]" in the main scene
// for the app's life. Main thread only.
//
// Faults handled here rather than passed on: a room that fails to load (or whose loading window times out) backs out
// to where the player was (logged, joystick off, hidden windows back, loading window gone); a failed unload logs and
// still completes the exit; an entry while in or entering the room, or an exit with no room or while leaving, is a
// warning and nothing else. Everything held across frames (hidden windows, the faced frame, the controller) is held
// by handle: a window destroyed meanwhile is skipped on leaving.
class RoomManager : public SceneSingleton<RoomManager> {
 public:
  static constexpr int kRoomSceneIndex = 1;
  static constexpr const char* kRoomWindow = "Panel_GalleryRoom";
  static constexpr const char* kLoadingWindow = "Panel_CommonLoading";
  static constexpr const char* kControlsTemplate = "UI/Panel_GalleryRoom/RoomControls";

  enum class Phase { Outside, Entering, Inside, Leaving };

  engine::Handle<engine::SceneObject> joyObj;
  std::optional<std::string> currentPicNameID;
  engine::Handle<RoomPicData> currentHangRoomPicData;
  std::optional<std::vector<engine::Handle<LV_AWindow>>> m_hideWindows;
  bool isInGalleryRoom = false;
  engine::Handle<RoomPicController> current_roomController;

  // Scene operations.
  void LoadScene(const std::optional<std::string>& picNameID);
  // The message form the other screen families send by name ("LoadScene"): an empty text is no picture.
  void LoadSceneMessage(const std::string& picNameID) {
    LoadScene(picNameID.empty() ? std::nullopt : std::optional<std::string>(picNameID));
  }
  void DestryScene();
  void OnClickBackHome();
  void ShowJoy(bool active);
  void RegisterRoom(RoomPicController* room);

  // Broker operations (positions and wall ids reach the save as decimal text).
  std::string GetCurrentRoomName() const;
  int GetCurrentMaxAreaID() const;
  void OnTriggerEnterHang(RoomPicData* target, bool isHideRemoveBtn);
  void OnTriggerExitHang(RoomPicData* target);
  void OnTriggerEnterWall(WallPicData* wall);
  void OnTriggerExitWall(WallPicData* wall);
  void SetHandPic(const std::string& picNameID, int posID);
  void HangPic();
  void RemovePic();
  std::string GetPicNameInRoomAndPosID() const;
  WallPicData* GetWallPicData(int wallID) const;
  bool CheckAreaIsFinished(int areaID) const;
  bool CheckOpenArea(int areaID) const;
  void PlayUnLockAnimation(int areaID, std::function<void()> onComplete);
  void SetCharactorFreeze(bool freeze);
  int GetOwnAreaID(int posID) const;
  void UnLockWallByID(const std::string& wallID);
  void UnLockGalleryPos(const std::string& posID);
  bool IsWatchVideotoToUnLockGalleryWall(const std::string& wallID) const;

  Phase phase() const { return m_phase; }
  engine::Scene* currentScene() const;

  // The HUD's side of the broker: the room window listens here (a family-internal seam, set by the window when it
  // shows and cleared when it hides).
  struct Hud {
    std::function<void(RoomPicData*, bool)> onTriggerEnterHang;
    std::function<void(RoomPicData*)> onTriggerExitHang;
    std::function<void(WallPicData*)> onTriggerEnterWall;
    std::function<void(WallPicData*)> onTriggerExitWall;
  };
  Hud hud;

 protected:
  void OnInit() override;
  void OnDestroy() override;

 private:
  void MakeControls();
  void OnRoomLoaded();
  void OnRoomReady();
  void OnRoomUnloaded();
  void OnRoomLeft();
  void BackOut(const std::string& why);
  void HideShownWindows();
  void ShowHiddenWindows();
  LV_AWindow* ShowLoadingWindow();

  Phase m_phase = Phase::Outside;
  int m_mainSceneIndex = 0;
  int m_serial = 0;  // one per entry: late callbacks of an earlier entry do nothing
};
