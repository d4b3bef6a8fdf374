/*
 * Each binding call asks DataHelper whether both halves are finished and then switches the row
 * between two states: separate cells over BG, or the joined view with the cells bound to null.
 * Gallery cells are bound through SetItem and "My Painting" cells through SetItemForDrawedWindow,
 * while SetItemFor3DGalleryWindow drives the joined view alone. The joined view keeps the ids it
 * was given, and OnClickLongItem reads the right one back from it, so a tap depends on the last
 * binding.
 */
#include "ui/shared/LV_GalleryLongImgItem.h"

#include "ads_analytics/EventMgr.h"
#include "content/catalogue/DataHelper.h"
#include "engine/input/input.h"
#include "framework/hubs/HubEvent.h"
#include "framework/hubs/LorviResponse.h"
#include "framework/hubs/UIBridge.h"
#include "ui/shared/IGameMainPanel.h"
#include "ui/shared/MyPictureCellView.h"
#include "ui/widgets/LV_BtnScale.h"

namespace {
// A record without a picture id becomes an empty string, which SetFinishedItemByName treats as a
// missing half.
std::string IdOf(const SaveText& t) { return t.value_or(std::string()); }
}  // namespace

void LV_GalleryLongImgItem::Awake() {
  LV_GalleryLongImgItemFinished* finished = finishedItem.Get();
  if (!finished) return;
  if (auto* button = finished->sceneObject()->GetComponent<LV_BtnScale>()) {
    // The button keeps this callback, so it captures a handle instead of `this`; a tap after the
    // row is destroyed then does nothing.
    engine::Handle<LV_GalleryLongImgItem> self(this);
    button->on_click.Add([self] {
      if (LV_GalleryLongImgItem* row = self.Get()) row->OnClickLongItem();
    });
  }
}

void LV_GalleryLongImgItem::ShowBG(bool shown) {
  if (engine::SceneObject* bg = BG.Get(); bg && bg->ActiveSelf() != shown) bg->SetActive(shown);
}

void LV_GalleryLongImgItem::SetItem(const SinglePictureInfo* leftInfo, const SinglePictureInfo* rightInfo) {
  // The null checks come first because the ids are read through the pointers. One missing half is
  // enough to keep the row in its separate state.
  const bool joined = leftInfo && rightInfo && DataHelper::IsPictureHasFinished(leftInfo->picNameID) &&
                      DataHelper::IsPictureHasFinished(rightInfo->picNameID);
  LV_GalleryImgItem* left = leftItem.Get();
  LV_GalleryImgItem* right = rightItem.Get();
  if (joined) {
    // Both states are written in full on every call, because a row can be rebound from joined to
    // separate or back and must not keep the other state's content.
    if (left) left->SetItem(nullptr, false);
    if (right) right->SetItem(nullptr, false);
    SetFinishedItem(leftInfo, rightInfo);
    ShowBG(false);
  } else {
    if (left) left->SetItem(leftInfo, false);
    if (right) right->SetItem(rightInfo, false);
    SetFinishedItem(nullptr, nullptr);
    ShowBG(true);
  }
}

void LV_GalleryLongImgItem::BindDrawed(const MyPictureInfo* left, const MyPictureInfo* right) {
  auto* l = dynamic_cast<IMyPictureCellView*>(leftDrawedItem.Get());
  auto* r = dynamic_cast<IMyPictureCellView*>(rightDrawedItem.Get());
  // Both cells must be there and implement the interface, otherwise neither is bound. A row
  // without "My Painting" cells passes through here unchanged.
  if (!l || !r) return;
  l->SetItem(left);
  r->SetItem(right);
}

void LV_GalleryLongImgItem::SetItemForDrawedWindow(const MyPictureInfo& left, const MyPictureInfo& right) {
  if (DataHelper::IsPictureHasFinished(IdOf(left.picNameID)) &&
      DataHelper::IsPictureHasFinished(IdOf(right.picNameID))) {
    BindDrawed(nullptr, nullptr);
    SetFinishedItemByName(IdOf(left.picNameID), IdOf(right.picNameID));
    ShowBG(false);
  } else {
    BindDrawed(&left, &right);
    // Empty names deactivate the joined view and also overwrite the ids it kept from an earlier
    // binding.
    SetFinishedItemByName("", "");
    ShowBG(true);
  }
}

// Leaves the cells and BG as they are; only the joined view changes, and it is hidden unless both
// pictures are finished.
void LV_GalleryLongImgItem::SetItemFor3DGalleryWindow(const MyPictureInfo& left, const MyPictureInfo& right) {
  if (DataHelper::IsPictureHasFinished(IdOf(left.picNameID)) && DataHelper::IsPictureHasFinished(IdOf(right.picNameID)))
    SetFinishedItemByName(IdOf(left.picNameID), IdOf(right.picNameID));
  else SetFinishedItemByName("", "");
}

void LV_GalleryLongImgItem::SetFinishedItem(const SinglePictureInfo* leftInfo, const SinglePictureInfo* rightInfo) {
  LV_GalleryLongImgItemFinished* finished = finishedItem.Get();
  if (!finished) return;
  // The joined view shows only with both halves: a left record with a null right one deactivates
  // it, yet SetItem still runs so that its stored ids match this binding.
  finished->sceneObject()->SetActive(leftInfo && rightInfo);
  finished->SetItem(leftInfo, rightInfo);
}

void LV_GalleryLongImgItem::SetFinishedItemByName(const std::string& leftPicNameID, const std::string& rightPicNameID) {
  LV_GalleryLongImgItemFinished* finished = finishedItem.Get();
  if (!finished) return;
  finished->sceneObject()->SetActive(!leftPicNameID.empty() && !rightPicNameID.empty());
  finished->SetItem(leftPicNameID, rightPicNameID);
}

// Width and height apply to the row itself and childWidth to each half. Cells are resized in
// pairs, so a template with only one of the two leaves that one at its old width.
void LV_GalleryLongImgItem::SetAllSize(float width, float height, float childWidth) {
  if (engine::RectTransform* r = rect.Get()) {
    r->set_size_with_current_anchors(engine::Axis::Horizontal, width);
    r->set_size_with_current_anchors(engine::Axis::Vertical, height);
  }
  auto setWidth = [childWidth](engine::Behaviour* cell) {
    if (!cell) return;
    if (auto* rt = cell->sceneObject()->GetComponent<engine::RectTransform>())
      rt->set_size_with_current_anchors(engine::Axis::Horizontal, childWidth);
  };
  if (leftItem.Get() && rightItem.Get()) {
    setWidth(leftItem.Get());
    setWidth(rightItem.Get());
  }
  auto* l = dynamic_cast<IMyPictureCellView*>(leftDrawedItem.Get());
  auto* r = dynamic_cast<IMyPictureCellView*>(rightDrawedItem.Get());
  if (l && r) {
    l->SetHorizontalSize(childWidth);
    r->SetHorizontalSize(childWidth);
  }
  // The joined view is 5 units narrower than the row: a width of 700 gives it 695.
  // SetFinishedAllSize passes its width on unreduced.
  if (LV_GalleryLongImgItemFinished* finished = finishedItem.Get()) finished->SetAllSize(width - 5, height, childWidth);
}

void LV_GalleryLongImgItem::SetFinishedAllSize(float width, float height, float childWidth) {
  if (LV_GalleryLongImgItemFinished* finished = finishedItem.Get()) finished->SetAllSize(width, height, childWidth);
}

void LV_GalleryLongImgItem::OnClickLongItem() {
  LV_GalleryLongImgItemFinished* finished = finishedItem.Get();
  // Copied into a local string, so the id stays the same for the event and the analytics call even
  // if a handler rebinds the row.
  const std::string id = finished ? finished->rightPicNameID() : std::string();
  // In the picture room the tap is only reported with the id. It returns before the touch and
  // tween checks, which therefore apply to opening a picture alone.
  if (m_LongFinishItemType == LongFinishItemType::panel_GalleryRoom) {
    if (LorviResponse::OnClickLongPicItem.HasHandlers()) LorviResponse::OnClickLongPicItem.Raise(id);
    return;
  }
  // A tap is ignored while more than one finger is down, when nobody listens for it, or while the
  // main panel's tabs are sliding.
  if (engine::Input::instance().touch_count() > 1) return;
  if (!UIBridge::onPictureItemClick.HasHandlers()) return;
  if (GameMainTabSlide::isTweeningPanel) return;
  RaiseEvent(UIBridge::onPictureItemClick, [&](PictureItemClickArgs& a) {
    a.picName = id;
    a.iPicItem = nullptr;
    a.viewType = PicViewType::Gallery;
    a.isNeedWatchVideoToUnlockPic = false;
  });
  // Sent after the event has been raised, so taps dropped by the checks above are not counted as
  // starts.
  EventMgr::SendImageStart(id, "work");
}
