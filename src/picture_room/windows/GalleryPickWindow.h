#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/canvas/canvas_group.h"
#include "engine/canvas/selectable.h"
#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "engine/core/scoped_connection.h"
#include "engine/core/transform.h"
#include "picture_room/windows/GalleryPickItem.h"

class RoomPicData;
class WallPicData;

// The room's HUD: offers the pick strips while a frame is faced (strip 0 the long pairs, strip 1 the other finished
// pictures that hang nowhere), hangs, replaces and takes down pictures, opens the next wall once the open areas are
// full, and offers the open-wall button while a wall is faced.
class GalleryPickWindow : public engine::Behaviour {
 public:
  static constexpr float kCellWidth = 190.f;
  static constexpr float kCellSpacing = 5.f;
  static constexpr float kSideMargin = 40.f;  // at 1080 wide
  static constexpr float kDimmedAlpha = 0.5f;
  static constexpr float kWallOpenSeconds = 1.5f;
  static constexpr int kStrips = 2;

  static inline engine::Handle<GalleryPickWindow> instance;

  engine::Handle<engine::Button> m_OpenListBtn, m_OpenWallBtn, m_RemoveHangBtn, m_HangBtn, m_closeBtn;
  engine::Handle<engine::SceneObject> m_OpenListBtnAD, m_hangRoot, scrollRectRoot;
  engine::Handle<engine::Transform> strip0, strip1;  // each strip's content: its first child is the cell template
  engine::Handle<engine::CanvasGroup> strip0Group, strip1Group;

  std::vector<std::vector<engine::Handle<GalleryPickItem>>> paintedItems;
  std::vector<std::string> myFinishedictureIDs;                  // strip 1
  std::vector<std::pair<std::string, std::string>> myLongPairs;  // strip 0: (left half, right half)
  bool isNeedShowRemoveBtn = false;
  engine::Handle<RoomPicData> current_hittargetRoomPicData;
  engine::Handle<WallPicData> current_HitWallPicData;

  void Awake() override;
  void OnDestroy() override;
  void Update() override;

  void PanelInit();
  void OnBeforeShow();
  void OnBeforeHide();
  void OnTriggerEnterHang(RoomPicData* target, bool isHideRemoveBtn);
  void OnTriggerExitHang();
  void OnTriggerEnterWall(WallPicData* wall);
  void OnTriggerExitWall(WallPicData* wall);
  void OnClickTotalBtn(const std::string& picNameID);
  void OnClickOpenListBtn();
  void OnClickOpenWallBtn();
  void OnClickRemoveHangBtn();
  void OnClickCloseBtn();
  void UnLockWall(int wallID, std::function<void()> onComplete);
  void RefreshTotalPanel();
  bool StripsShown() const;

 private:
  void LayOutStrip(int index, engine::Transform* content);
  void ShowStrips(bool show);
  void SetStripUsable(engine::CanvasGroup* group, bool usable);

  std::vector<engine::ScopedConnection> m_connections;
  bool m_inited = false;
  // Wall openings waiting for their last step (the wall held by handle: a room gone meanwhile runs nothing).
  struct PendingWall {
    engine::Handle<WallPicData> wall;
    float left = 0;
    std::function<void()> onComplete;
  };
  std::vector<PendingWall> m_pendingWalls;
};
