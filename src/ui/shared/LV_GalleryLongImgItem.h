#pragma once

#include <string>

#include "engine/canvas/rect_transform.h"
#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "storage/LV_PlayerSaveConfig.h"
#include "ui/shared/LV_GalleryImgItem.h"
#include "ui/shared/LV_GalleryLongImgItemFinished.h"
#include "ui/shared/SinglePictureInfo.h"

// What a tap on a finished long row does: open the picture, or report it to the picture room's pick list.
enum class LongFinishItemType { panel_Detail = 0, panel_GalleryRoom = 1 };

// The row that stands in for one grid line holding a long picture: its two halves as ordinary cells over a
// background while either is unfinished, the joined view once both are. A row template carries the gallery cells,
// the "My Painting" cells or neither; each binding touches only the cells it uses.
class LV_GalleryLongImgItem : public engine::Behaviour {
 public:
  engine::Handle<engine::RectTransform> rect;
  engine::Handle<LV_GalleryImgItem> leftItem;
  engine::Handle<LV_GalleryImgItem> rightItem;
  // "My Painting" cells (IMyPictureCellView).
  engine::Handle<engine::Behaviour> leftDrawedItem;
  engine::Handle<engine::Behaviour> rightDrawedItem;
  engine::Handle<LV_GalleryLongImgItemFinished> finishedItem;
  engine::Handle<engine::SceneObject> BG;
  int belongItemId = -1;
  LongFinishItemType m_LongFinishItemType = LongFinishItemType::panel_Detail;

  void Awake() override;

  void SetItem(const SinglePictureInfo* leftInfo, const SinglePictureInfo* rightInfo);
  void SetItemForDrawedWindow(const MyPictureInfo& left, const MyPictureInfo& right);
  void SetItemFor3DGalleryWindow(const MyPictureInfo& left, const MyPictureInfo& right);
  void SetFinishedItem(const SinglePictureInfo* leftInfo, const SinglePictureInfo* rightInfo);
  void SetFinishedItemByName(const std::string& leftPicNameID, const std::string& rightPicNameID);
  void SetAllSize(float width, float height, float childWidth);
  void SetFinishedAllSize(float width, float height, float childWidth);
  // The tap on the joined view; the picture is the second half's (the joined view's right).
  void OnClickLongItem();

 private:
  void ShowBG(bool shown);
  void BindDrawed(const MyPictureInfo* left, const MyPictureInfo* right);
};
