#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/canvas/image.h"
#include "engine/canvas/raw_image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/selectable.h"
#include "engine/canvas/text.h"
#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/core/scoped_connection.h"
#include "engine/render/color.h"
#include "engine/tween/tween.h"
#include "ui/shared/IPictureItem.h"
#include "ui/shared/MyPictureCellView.h"

struct MyPictureInfo;

// One cell of the "My Painting" grids: the thumbnail, the finished frame or the progress ring with its percentage,
// the like button and count, the animated and picture-room marks. Re-bound as the grid recycles it; it keeps only
// the id it shows, so a thumbnail that arrives for an earlier binding is dropped. A long row holds two of them as
// its halves.
class DrawedItem : public engine::Behaviour, public IPictureItem, public IMyPictureCellView {
 public:
  engine::Handle<engine::SceneObject> _3DFlag;
  engine::Handle<engine::SceneObject> animateFlag;
  engine::Handle<engine::Button> btn_like;
  engine::Handle<engine::SceneObject> btn_read;
  engine::Handle<engine::Button> totalBtn;
  engine::Handle<engine::RawImage> pic;
  engine::Handle<engine::SceneObject> loading;
  engine::Handle<engine::SceneObject> finishedFrame;
  engine::Handle<engine::SceneObject> finishedBG;
  engine::Handle<engine::SceneObject> progressObj;
  engine::Handle<engine::Text> progressPersent;
  engine::Handle<engine::Image> progressCircle;
  engine::Handle<engine::Image> heartIcon;
  engine::Handle<engine::Text> heartCount;
  std::string picNameID;
  engine::Tween heartScaleTweener;
  static inline engine::Handle<DrawedItem> clickItemJustNow;
  engine::Color redHeartColor{0.9882353f, 0.18039216f, 0.30980393f, 1};

  // Binds the cell; null deactivates it and changes nothing else.
  void SetItem(const MyPictureInfo* info) override;
  // The cell's width; its height stays (a long row's halves are narrower than a grid cell).
  void SetHorizontalSize(float width) override;
  // The like handlers, kept for the cell's life (the cells live as long as the tab).
  void ItemInitSet();
  void OnDestory();
  void ResetLikeCount();
  void SetLikeCount(int c);
  // The tap: only with a listener and once the thumbnail has arrived.
  void OnClickTotalBtn();
  void __OnBtnLikeClick();
  void OnClickHeart();

  // The progress label of a fraction 0..1: one decimal and "%" ("45.0%").
  static std::string ProgressText(float paintProgress);

  engine::RectTransform* GetPictureRectTransform() override;
  void ShowPicture() override;
  void HidePicture() override;

  void OnDestroy() override;

 private:
  static void Show(const engine::Handle<engine::SceneObject>& o, bool shown);
  std::vector<engine::ScopedConnection> m_likeConnections;
};
