#pragma once

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "ui/shared/LV_GalleryImgItemOnlyShow.h"

// The joined view of a finished long picture: its first half on the left, its second on the right. Shown exactly
// when both halves are given.
class PaintDetail_LongItemFinish : public engine::Behaviour {
 public:
  engine::Handle<LV_GalleryImgItemOnlyShow> leftItem;
  engine::Handle<LV_GalleryImgItemOnlyShow> rightItem;

  void SetItem(const std::string& leftPicNameID, const std::string& rightPicNameID);
  void SetItem(const SinglePictureInfo* leftInfo, const SinglePictureInfo* rightInfo);
};
