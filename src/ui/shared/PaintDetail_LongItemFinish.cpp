/*
 * Passes a pair of picture ids to two display-only cells and shows their container only when
 * neither id is empty.
 */
#include "ui/shared/PaintDetail_LongItemFinish.h"

#include "engine/core/scene_object.h"

void PaintDetail_LongItemFinish::SetItem(const std::string& leftPicNameID, const std::string& rightPicNameID) {
  sceneObject()->SetActive(!leftPicNameID.empty() && !rightPicNameID.empty());
  // Each cell handles its own id, so with one id empty the other cell still loads under the hidden
  // container.
  if (LV_GalleryImgItemOnlyShow* left = leftItem.Get()) left->SetItem(leftPicNameID);
  if (LV_GalleryImgItemOnlyShow* right = rightItem.Get()) right->SetItem(rightPicNameID);
}

void PaintDetail_LongItemFinish::SetItem(const SinglePictureInfo* leftInfo, const SinglePictureInfo* rightInfo) {
  SetItem(leftInfo ? leftInfo->picNameID : std::string(), rightInfo ? rightInfo->picNameID : std::string());
}
