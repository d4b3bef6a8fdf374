#include "ui/shared/LV_GalleryImgItem.h"

#include "ads_analytics/EventMgr.h"
#include "content/catalogue/DataHelper.h"
#include "content/catalogue/DynamicDataHelper.h"
#include "content/catalogue/LikeData.h"
#include "engine/core/scene_object.h"
#include "engine/input/input.h"
#include "framework/hubs/HubEvent.h"
#include "framework/hubs/UIBridge.h"
#include "storage/LV_PicExtension.h"
#include "ui/shared/IGameMainPanel.h"
#include "ui/widgets/LV_BigValueTool.h"

void LV_GalleryImgItem::Show(const engine::Handle<engine::SceneObject>& o, bool shown) {
  if (engine::SceneObject* go = o.Get(); go && go->ActiveSelf() != shown) go->SetActive(shown);
}

void LV_GalleryImgItem::SetItem(const SinglePictureInfo* pi) {
  if (!pi) {
    sceneObject()->SetActive(false);
    return;
  }
  if (!sceneObject()->ActiveSelf()) sceneObject()->SetActive(true);
  nameID = pi->picNameID;
  Show(loadingObj, true);
  if (engine::RawImage* view = showingPic.Get()) {
    view->sceneObject()->SetActive(true);
    LV_PicExtension::SetTexture(view, nullptr, true);
    engine::Handle<LV_GalleryImgItem> self(this);
    const std::string bound = nameID;
    LV_PicExtension::LoadPictureSmart(view, nameID, PicSourceType::Default, LV_LoadSort::Normal,
                                      [self, bound](engine::Texture2DPtr texture, PicTextureType) {
                                        LV_GalleryImgItem* cell = self.Get();
                                        // A thumbnail of an earlier binding is not this cell's picture any more.
                                        if (!cell || !texture || cell->nameID != bound) return;
                                        Show(cell->loadingObj, false);
                                        LV_PicExtension::SetTexture(cell->showingPic.Get(), texture, true);
                                      });
  }
  Show(faceBookIconObj, pi->isFaceBookPic);
  const bool painted = DataHelper::IsPictureHasPainted(nameID);
  isLockByAD = pi->unlockType == PicUnlockType::Video && !DataHelper::IsPicHasWatchedUnlockVideo(nameID);
  Show(adIconObj, isLockByAD && !painted);
  const bool finished = DataHelper::IsPictureHasFinished(nameID);
  const bool isNew = DataHelper::IsPictureHasNewFlag(nameID);
  Show(newRootObj, isNew && !finished && !pi->isSpecial);
  Show(finishedIma, finished);
  Show(finishedBg, finished);
  Show(specialObj, pi->isSpecial && !finished);
  ResetLikeCount();
  if (engine::Button* b = totalBtn.Get()) {
    b->on_click.Clear();
    engine::Handle<LV_GalleryImgItem> self(this);
    b->on_click.Add([self] {
      if (LV_GalleryImgItem* cell = self.Get()) cell->OnClickTotalBtn();
    });
  }
}

void LV_GalleryImgItem::SetLikeCount(int c) {
  if (engine::Text* t = heartCount.Get()) t->set_text(LV_BigValueTool::ChangeBigValue_To_String(c));
  if (engine::Image* heart = heartIcon.Get())
    heart->set_color(DataHelper::IsPicMyLike(nameID) ? redHeartColor : engine::Color::White());
}

void LV_GalleryImgItem::ResetLikeCount() {
  const LikeData* like = DynamicDataHelper::GetPicLikeData(nameID);
  SetLikeCount(like ? like->likeCount : 0);
}

void LV_GalleryImgItem::OnClickTotalBtn() {
  if (engine::Input::instance().touch_count() > 1) return;
  if (!UIBridge::onPictureItemClick.HasHandlers()) return;
  if (GameMainTabSlide::isTweeningPanel) return;
  const engine::RawImage* view = showingPic.Get();
  if (!view || !view->texture()) return;
  RaiseEvent(UIBridge::onPictureItemClick, [&](PictureItemClickArgs& a) {
    a.picName = nameID;
    a.iPicItem = this;
    a.viewType = PicViewType::Gallery;
    a.isNeedWatchVideoToUnlockPic = isLockByAD;
  });
  EventMgr::SendImageStart(nameID, "work");
}

engine::RectTransform* LV_GalleryImgItem::GetPictureRectTransform() {
  engine::RawImage* view = showingPic.Get();
  return view ? view->sceneObject()->GetComponent<engine::RectTransform>() : nullptr;
}

void LV_GalleryImgItem::ShowPicture() {
  sceneObject()->SetActive(true);
  transform()->SetLocalScale({1, 1, 1});
  if (engine::RawImage* view = showingPic.Get()) view->sceneObject()->SetActive(true);
}

void LV_GalleryImgItem::HidePicture() {
  sceneObject()->SetActive(false);
  transform()->SetLocalScale({1, 1, 1});
  if (engine::RawImage* view = showingPic.Get()) view->sceneObject()->SetActive(false);
}
