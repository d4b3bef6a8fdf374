#pragma once

#include <string>

#include "engine/canvas/raw_image.h"
#include "engine/canvas/selectable.h"
#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "ui/shared/IPictureItem.h"

class PictureData;

// A picture cell of the discovery pages: the thumbnail (the middle texture for a large cell), a spinner until it
// arrives, the video-lock mark, and a tap that hands the picture to the screen flow like a gallery tap and reports
// where it was picked (AnalyticsPos).
class DiscoveryPictureCell : public engine::Behaviour, public IPictureItem {
 public:
  engine::Handle<engine::RawImage> pic;
  engine::Handle<engine::SceneObject> loading;
  std::string picNameID;
  engine::Handle<engine::Button> totalBtn;
  engine::Handle<engine::SceneObject> adIconObj;
  bool isLockByAD = false;

  void ItemInitSet() {}
  engine::RectTransform* GetPictureRectTransform() override;
  void ShowPicture() override;
  void HidePicture() override;
  void OnClickTotalBtn();

 protected:
  // Binds the picture (none: the cell hides).
  void BindPicture(const PictureData* info, bool bigTexture);
  virtual const char* AnalyticsPos() const = 0;
};
