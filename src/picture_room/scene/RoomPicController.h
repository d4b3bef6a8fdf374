#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/core/scoped_connection.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "picture_room/scene/RoomPicData.h"
#include "picture_room/scene/WallPicData.h"

class CharactorController;

// The room scene's controller: turns the authored frame objects into frames, restores what the player hung earlier
// from the save, marks locked places and walls, and plays the camera move that opens the next wall. Wakes while the
// room scene loads and lives until it unloads; reached through RoomManager.
class RoomPicController : public engine::Behaviour {
 public:
  static constexpr const char* kPicBoxLayer = "PicBox";
  static constexpr int kRepairPosition = 17;  // the one place whose stale record an earlier version left behind
  static constexpr float kMoveSeconds = 1.f;
  static constexpr float kCompleteDelay = 0.1f;

  // The authored lists come as parents whose children, in order, are the list: frames (position id = index),
  // walls (wall n at index n - 1) and one camera point per wall.
  engine::Handle<engine::Transform> framesRoot, wallsRoot, cameraPointsRoot;
  engine::Handle<CharactorController> m_charactorController;
  engine::Handle<engine::Transform> m_charactorTrans;
  std::vector<engine::Handle<engine::SceneObject>> m_roomPicObjs;
  std::vector<engine::Handle<RoomPicData>> m_roomPicDatas;
  std::vector<engine::Handle<WallPicData>> m_roomWallObjs;
  std::vector<engine::Handle<engine::Camera>> m_roomWallCamera;
  std::vector<int> lockPosIDByVideo, lockWallByVideo;
  std::vector<int> lockArea1, lockArea2, lockArea3, lockArea4;
  std::vector<std::vector<int>> lockAreadList;
  std::string currentRoomName = "room1";
  engine::Handle<engine::SceneObject> hangFlagTemplate, hangVideoTemplate, hangEffTemplate;
  engine::Handle<engine::SceneObject> tutorialPointEff;
  engine::Handle<engine::SceneObject> m_hangEff;
  int currentMaxUnLockAreadID = 1;

  void Awake() override;
  void OnDestroy() override;
  void Update() override;

  void ProcessRoomPicDatas();
  RoomPicData* InitOnePic(engine::SceneObject* item, int posID, bool createPicBoxLayer);
  void CreateHangFlag(RoomPicData* target);
  void SetPaintTex(int posID, const std::string& picName);
  void SetLongPaintTex(int posID, const std::string& leftpicName, const std::string& rightpicName);
  void ClearPaintTex(int posID);
  void HangPaintTexAndRecord(int posID, const std::string& picName);
  void RemoveHangPaintTexAndRecord(int posID);
  bool CheckAreaIsFinished(int areaID) const;
  bool CheckOpenThisArea(int areaID) const;
  int GetOwnAreaID(int posID) const;
  WallPicData* GetWallPicData(int wallID) const;
  void PlayUnLockAnimation(int areaID, std::function<void()> onComplete);
  void SetCharactorFreeze(bool freeze);
  int GetMaxUnLockAreaID() const { return currentMaxUnLockAreadID; }
  void SetMaxUnLockAreaID(int areaID);
  const std::string& GetRoomName() const { return currentRoomName; }
  void OnShowEndPointTutorial(bool isShow);
  void OnShowHangEff(engine::Handle<engine::Transform> parent);
  RoomPicData* Frame(int posID) const;

 private:
  bool HasPicture(int posID) const;
  void CollectAuthoredLists();
  std::vector<engine::ScopedConnection> m_connections;
  // The wall camera move's completion, run by Update 0.1 s after the turn ends (nothing once the room is gone).
  std::function<void()> m_pendingComplete;
  float m_pendingDelay = -1.f;
};
