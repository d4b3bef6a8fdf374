#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/canvas/canvas_group.h"
#include "engine/canvas/selectable.h"
#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "engine/core/scoped_connection.h"
#include "engine/core/transform.h"
#include "engine/canvas/text.h"
#include "engine/render/material.h"
#include "picture_room/windows/GalleryPickItem.h"
#include "storage/LV_PlayerSaveConfig.h"
#include "ui/lists/AdsorbSrToolArgs.h"
#include "ui/lists/LV_AttachSRTool.h"
#include "ui/shared/GalleryLongController.h"

class RoomPicData;
class WallPicData;

// The room's HUD: offers the pick strips while a frame is faced (strip 0 the long pairs, strip 1 the other finished
// pictures that hang nowhere), hangs, replaces and takes down pictures, opens the next wall once the open areas are
// full, and offers the open-wall button while a wall is faced. A frame place locked behind a video opens after the
// simulated video of the ad front; the open-wall button asks first through the wall tip; the first visit runs a
// three-step tutorial under a dark overlay with holes (TutorialOverlayProgram.h).
class GalleryPickWindow : public engine::Behaviour {
 public:
  static constexpr const char* kVideoPlace = "galleryList";
  static constexpr int kVideoType = 10;
  static constexpr int kWallTipCoin = 80;
  static constexpr const char* kPosTipWindow = "Panel_WatchAdToUnlockGalleryPos";
  static constexpr const char* kWallTipWindow = "Panel_WatchAdToUnlockGalleryWall";
  static constexpr const char* kNoAdTipWindow = "LV_WindowNoAdTip";
  static constexpr const char* kPosTipPref = "IsHideUnlockAdGalleryPosTip";
  static constexpr const char* kWallTipPref = "IsHideUnlockAdGalleryWallTip";
  static constexpr float kMoveHoleRadius = 220.f;
  static constexpr float kOpenListHoleWidth = 160.f, kOpenListHoleHeight = 150.f;
  static constexpr float kPictureHoleSize = 100.f;
  static constexpr const char* kTextMove = "room_tutorial_move";
  static constexpr const char* kTextOpenList = "room_tutorial_open_list";
  static constexpr const char* kTextPick = "room_tutorial_pick";
  static constexpr float kCellWidth = 190.f;
  static constexpr float kCellSpacing = 5.f;
  static constexpr float kSideMargin = 40.f;  // at 1080 wide
  static constexpr float kDimmedAlpha = 0.5f;
  static constexpr float kWallOpenSeconds = 1.5f;
  static constexpr int kStrips = 2;

  static inline engine::Handle<GalleryPickWindow> instance;

  engine::Handle<engine::Button> m_OpenListBtn, m_OpenWallBtn, m_RemoveHangBtn, m_HangBtn, m_closeBtn;
  engine::Handle<engine::SceneObject> m_OpenListBtnAD, m_hangRoot, scrollRectRoot;
  // Each strip's content: its first child is the cell template, strip 0's second child the long-pair row template.
  engine::Handle<engine::Transform> strip0, strip1;
  engine::Handle<engine::CanvasGroup> strip0Group, strip1Group;
  // The strips' recycling lists: however many pictures, only the cells one screen width needs exist.
  engine::Handle<LV_AttachSRTool> verticleAdsorbScrollRects0, verticleAdsorbScrollRects1;
  LV_AttachSRTool* List(int index) const {
    return (index == 0 ? verticleAdsorbScrollRects0 : verticleAdsorbScrollRects1).Get();
  }
  std::unique_ptr<GalleryLongController> m_longPicController;
  float width = kCellWidth, height = kCellWidth;
  int countPerLine = 1;
  // The tutorial: the overlay and its material (made at set-up on the overlay program), the buttons over the
  // open-list button and the first picture cell, the three hands and the explanation box.
  engine::Handle<engine::SceneObject> m_tutorialMaskObj;
  engine::MaterialPtr m_tutorialMat;
  engine::Handle<engine::Button> m_OpenListBtn_Tutorial, m_TotalBtn_Tutorial;
  engine::Handle<engine::SceneObject> m_OpenListBtn_Hand_Tutorial, m_TotalBtn_Hand_Tutorial, m_Move_Hand_Tutorial;
  engine::Handle<engine::SceneObject> m_TutorialDescriptionObj;
  engine::Handle<engine::Text> m_TutorialDesText;
  bool isNeedTutorial = false;
  int tutorialStep = 0;  // 0 none, 1 move, 2 open the list, 3 pick a picture
  engine::Handle<GalleryPickItem> FirstPictureCell() const;

  std::vector<std::vector<engine::Handle<GalleryPickItem>>> paintedItems;
  std::vector<std::shared_ptr<MyPictureInfo>> myFinishedictureInfos;      // strip 1
  std::vector<std::shared_ptr<MyPictureInfo>> myLongFinishedictureInfos;  // strip 0: pairs, first half first
  std::vector<std::string> myFinishedictureIDs;                           // strip 1's ids, in its order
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
  void OnClickHangBtn() {}
  // The earlier coin road for walls: no control calls it.
  void OldOnClickOpenWallBtn();
  void OnClickOpenListBtn_Tutorial();
  void OnClickTotalBtn_Tutorial();
  void OnJoyMoveTutorialEnd();
  void CheckTutorial();
  void UnLockWall(int wallID, std::function<void()> onComplete);
  void RefreshTotalPanel();
  bool StripsShown() const;

 private:
  void _OnClickOpenListBtn();
  void __WatchVideoToEnterList(const std::string& placeName);
  void __WatchVideoToEnterWall(const std::string& placeName, int coin);
  void PayForWall(int coin);
  void OnWallTipConfirmed();
  void WatchWallTipHide();
  void SetUpTutorial();
  void HideTutorial();
  void OnTutorialFrameFaced();
  void ShowTutorialText(const char* key);
  void PlaceOver(engine::Button* button, const engine::Component* target) const;
  void LayOutStrip(int index, engine::Transform* content);
  void ResizeList(int index);
  void FillStrip(int index);
  void BindLongRow(int view, int dataIndex);
  void OnIDChanged(int index, const AdsorbSrToolArgs& a);
  const std::vector<std::shared_ptr<MyPictureInfo>>& StripInfos(int index) const {
    return index == 0 ? myLongFinishedictureInfos : myFinishedictureInfos;
  }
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
  engine::ScopedConnection m_wallTipHide;  // while the wall tip is up: its hide without a confirmation
  bool m_wallTipConfirmed = false;
};
