/*
 * Binds one recycled cell to a picture and handles its asynchronous thumbnail, lock mark and tap.
 * BindPicture stores the picture's name, which later serves as the check for arriving textures and
 * as the payload of a tap. The cell can be rebound at any moment, so each binding resets what the
 * previous one left behind.
 */
#include "home/discovery/DiscoveryPictureCell.h"

#include "ads_analytics/EventMgr.h"
#include "content/catalogue/DataHelper.h"
#include "content/catalogue/PictureData.h"
#include "engine/canvas/rect_transform.h"
#include "engine/input/input.h"
#include "framework/hubs/HubEvent.h"
#include "framework/hubs/UIBridge.h"
#include "storage/LV_PicExtension.h"

namespace {

// Does nothing for a missing object or one already in the wanted state, so callers need no checks
// of their own.
void Show(const engine::Handle<engine::SceneObject>& o, bool shown) {
  if (engine::SceneObject* go = o.Get(); go && go->ActiveSelf() != shown) go->SetActive(shown);
}

}  // namespace

void DiscoveryPictureCell::BindPicture(const PictureData* info, bool bigTexture) {
  if (!info) {
    sceneObject()->SetActive(false);
    return;
  }
  if (!sceneObject()->ActiveSelf()) sceneObject()->SetActive(true);
  // Set before loading starts, because the callback compares its own copy of the name with this
  // field.
  picNameID = info->nameID;
  Show(loading, true);
  if (engine::RawImage* view = pic.Get()) {
    // Drops the previous picture so that a reused cell does not show it beside the spinner.
    LV_PicExtension::SetTexture(view, nullptr, true);
    engine::Handle<DiscoveryPictureCell> self(this);
    const std::string bound = picNameID;
    auto arrived = [self, bound](engine::Texture2DPtr texture, PicTextureType) {
      // If a cell bound to A is rebound to B and A's texture then arrives, the names differ and it
      // is ignored; the spinner stays until B's comes. A null texture also leaves the spinner on.
      DiscoveryPictureCell* cell = self.Get();
      // A texture of an earlier binding is not this cell's picture any more.
      if (!cell || !texture || cell->picNameID != bound) return;
      Show(cell->loading, false);
      LV_PicExtension::SetTexture(cell->pic.Get(), texture, true);
    };
    if (bigTexture) LV_PicExtension::LoadPictureSmartMiddle(view, picNameID, PicSourceType::Default, arrived);
    else LV_PicExtension::LoadPictureSmart(view, picNameID, PicSourceType::Default, arrived);
  }
  if (engine::Button* b = totalBtn.Get()) {
    // Without clearing, every rebinding would add another handler and one tap would raise several
    // events.
    b->on_click.Clear();
    engine::Handle<DiscoveryPictureCell> self(this);
    b->on_click.Add([self] {
      if (DiscoveryPictureCell* cell = self.Get()) cell->OnClickTotalBtn();
    });
  }
  // Evaluated only at binding, so a video watched later changes the mark and the tap's flag at the
  // next bind.
  isLockByAD = info->unlockType == PicUnlockType::Video && !DataHelper::IsPicHasWatchedUnlockVideo(picNameID);
  Show(adIconObj, isLockByAD);
}

void DiscoveryPictureCell::OnClickTotalBtn() {
  if (engine::Input::instance().touch_count() >= 2) return;
  // With no listener the tap opens nothing, so no image start is reported either.
  if (!UIBridge::onPictureItemClick.HasHandlers()) return;
  RaiseEvent(UIBridge::onPictureItemClick, [&](PictureItemClickArgs& a) {
    a.picName = picNameID;
    a.iPicItem = this;
    a.viewType = PicViewType::Gallery;
    a.isNeedWatchVideoToUnlockPic = isLockByAD;
  });
  EventMgr::SendImageStart(picNameID, AnalyticsPos());
}

engine::RectTransform* DiscoveryPictureCell::GetPictureRectTransform() {
  engine::RawImage* view = pic.Get();
  return view ? view->sceneObject()->GetComponent<engine::RectTransform>() : nullptr;
}

void DiscoveryPictureCell::ShowPicture() {
  sceneObject()->SetActive(true);
  transform()->SetLocalScale({1, 1, 1});
}

void DiscoveryPictureCell::HidePicture() {
  sceneObject()->SetActive(false);
  // BindPicture reactivates a cell without touching its scale, so the scale is restored while
  // hiding.
  transform()->SetLocalScale({1, 1, 1});
}
