#pragma once

#include <string>

#include "engine/canvas/image.h"
#include "engine/canvas/selectable.h"
#include "engine/canvas/text.h"
#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "home/discovery/ArtistPicSingleInfo.h"
#include "ui/shared/IPictureItem.h"

// An artist's card in the artist strip: the title image and the name; a tap announces the artist.
class ArtistItem : public engine::Behaviour, public IPictureItem {
 public:
  engine::Handle<engine::Image> pic;
  engine::Handle<engine::SceneObject> loading;
  std::string ArtistNameID;
  engine::Handle<engine::Button> totalBtn;
  engine::Handle<engine::Text> artistNameTex;
  engine::Handle<ArtistPicSingleInfo> currentInfo;

  void SetItem(ArtistPicSingleInfo* info, bool bigTexture);
  void ItemInitSet() {}
  void OnClickTotalBtn();
  engine::RectTransform* GetPictureRectTransform() override;
  void ShowPicture() override;
  void HidePicture() override;
};
