#pragma once

#include <string>

#include "engine/canvas/image.h"
#include "engine/canvas/raw_image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/selectable.h"
#include "engine/canvas/text.h"
#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/render/color.h"
#include "ui/shared/IPictureItem.h"
#include "ui/shared/SinglePictureInfo.h"

// The picture cell of the gallery grids: the thumbnail with its marks (video lock, new, finished, special), the like
// count, and the tap that hands the picture to the screen-flow controller. Re-bound many times; it keeps only the id
// it shows, so a thumbnail that arrives for an earlier binding is dropped.
class LV_GalleryImgItem : public engine::Behaviour, public IPictureItem {
 public:
  engine::Handle<engine::Button> totalBtn;
  engine::Handle<engine::RawImage> showingPic;
  engine::Handle<engine::SceneObject> loadingObj;
  engine::Handle<engine::SceneObject> faceBookIconObj;
  engine::Handle<engine::SceneObject> newRootObj;
  engine::Handle<engine::SceneObject> adIconObj;
  engine::Handle<engine::SceneObject> finishedIma;
  engine::Handle<engine::SceneObject> finishedBg;
  engine::Handle<engine::SceneObject> specialObj;
  engine::Handle<engine::Text> heartCount;
  engine::Handle<engine::Image> heartIcon;
  bool isLockByAD = false;
  std::string nameID;
  engine::Color redHeartColor{0.9882353f, 0.18039216f, 0.30980393f, 1};

  // Binds the cell to a record; a null record deactivates the cell.
  void SetItem(const SinglePictureInfo* pi);
  void SetLikeCount(int c);
  void ResetLikeCount();
  // The tap: ignored with two fingers down, without a listener, during a tab slide and before the thumbnail came.
  void OnClickTotalBtn();

  engine::RectTransform* GetPictureRectTransform() override;
  void ShowPicture() override;
  void HidePicture() override;

 private:
  static void Show(const engine::Handle<engine::SceneObject>& o, bool shown);
};
