#pragma once

#include <string>

#include "engine/canvas/raw_image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "ui/shared/IPictureItem.h"
#include "ui/shared/PictureIdView.h"
#include "ui/shared/SinglePictureInfo.h"

// A picture cell that only shows a picture by id (no tap, no marks): the halves of a finished long picture. An empty
// id hides it; a thumbnail that arrives for an earlier id is dropped.
class LV_GalleryImgItemOnlyShow : public engine::Behaviour, public IPictureItem, public IPictureIdView {
 public:
  engine::Handle<engine::RawImage> showingPic;
  engine::Handle<engine::SceneObject> loadingObj;
  std::string nameID;

  void SetItem(const SinglePictureInfo* pi) { SetItem(pi ? pi->picNameID : std::string()); }
  void SetItem(const std::string& picNameID) override;

  engine::RectTransform* GetPictureRectTransform() override;
  void ShowPicture() override;
  void HidePicture() override;
};
