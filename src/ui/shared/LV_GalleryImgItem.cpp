/*
 * Fills a reusable gallery cell from a picture record and passes its taps and likes on. SetItem
 * stores the picture id, starts the thumbnail load, sets the marks and rewires the buttons; the
 * load's callback later adds the texture and its colour ramp. ItemInitSet connects the cell to
 * like-data events, which refresh the count through ResetLikeCount. Callbacks hold a handle to the
 * cell and look it up when they run, so one that outlives the cell does nothing.
 */
#include "ui/shared/LV_GalleryImgItem.h"

#include "ads_analytics/EventMgr.h"
#include "content/catalogue/DataHelper.h"
#include "content/catalogue/DynamicDataHelper.h"
#include "content/catalogue/IPicData.h"
#include "content/catalogue/LikeData.h"
#include "content/catalogue/PictureData.h"
#include "engine/core/scene_object.h"
#include "engine/input/input.h"
#include "framework/hubs/GameResponse.h"
#include "framework/hubs/HubEvent.h"
#include "framework/hubs/UIAction_2.h"
#include "framework/hubs/UIBridge.h"
#include "storage/LV_PicExtension.h"
#include "ui/shared/IGameMainPanel.h"
#include "ui/widgets/LV_BigValueTool.h"
#include "ui/widgets/LV_BtnScale.h"

void LV_GalleryImgItem::Show(const engine::Handle<engine::SceneObject>& o, bool shown) {
  if (engine::SceneObject* go = o.Get(); go && go->ActiveSelf() != shown) go->SetActive(shown);
}

std::shared_ptr<engine::Texture> LV_GalleryImgItem::ColorReplacementTexture(int type, const TextureList* textures) {
  // Type 0 (and any other below 1) names no ramp: (type - 1) would index before the list.
  if (type < 1 || !textures || textures->empty()) return nullptr;
  const size_t n = textures->size();
  // Types count from 1 and wrap around the list: with 3 ramps, type 3 takes index 2 and type 4
  // takes index 0 again.
  return (*textures)[static_cast<size_t>(type - 1) % n];
}

void LV_GalleryImgItem::ItemInitSet() {
  // The connection list doubles as the "already done" mark, so a repeated call does not subscribe
  // twice.
  if (!m_connections.empty()) return;
  engine::Handle<LV_GalleryImgItem> self(this);
  m_connections.push_back(
      GameResponse::Common::onLikeDataLoadFinish.Connect([self](const std::shared_ptr<LikeDataLoadFinishArgs>&) {
        if (LV_GalleryImgItem* cell = self.Get()) cell->ResetLikeCount();
      }));
  m_connections.push_back(
      GameResponse::Data::onPicLikeCountChanged.Connect([self](const std::shared_ptr<PicLikeCountChangedArgs>& a) {
        LV_GalleryImgItem* cell = self.Get();
        // This event names one picture, so cells bound to others ignore it; the load-finished
        // event above refreshes whichever cell receives it.
        if (cell && a && a->picNameID == cell->nameID) cell->ResetLikeCount();
      }));
}

void LV_GalleryImgItem::OnDestroy() {
  m_connections.clear();
  heartScaleTweener.kill(false);
  // The static handle is shared by all cells, so it is cleared only when it points to this one.
  if (clickItemJustNow.Get() == this) clickItemJustNow = {};
}

void LV_GalleryImgItem::Start() {
  if (!UIAction_2::onGalleryItemSpawn.HasHandlers()) return;
  engine::RawImage* view = showingPic.Get();
  if (!view) return;
  engine::Handle<engine::SceneObject> obj(view->sceneObject());
  RaiseEvent(UIAction_2::onGalleryItemSpawn, [&](GalleryItemSpawnArgs& a) { a.m_obj = obj; });
}

// Has three outcomes: the find-more cell, with its picture and marks hidden; a deactivated cell
// for a null record; or a full binding. Cells are reused, so a full binding sets each mark on or
// off and leaves nothing from the previous picture.
void LV_GalleryImgItem::SetItem(const SinglePictureInfo* pi, bool isTheLastFb) {
  if (isTheLastFb) {
    if (!sceneObject()->ActiveSelf()) sceneObject()->SetActive(true);
    Show(faceBookAddObj, true);
    if (engine::Button* b = totalBtn.Get()) {
      // The social page's find-more action has nothing to open in this app: the cell takes the tap and does nothing.
      b->on_click.Clear();
    }
    for (const auto* o : {&loadingObj, &adIconObj, &finishedIma, &finishedBg, &specialObj, &newRootObj, &animateFlag})
      Show(*o, false);
    if (engine::RawImage* view = showingPic.Get()) view->sceneObject()->SetActive(false);
    return;
  }
  Show(faceBookAddObj, false);
  if (!pi) {
    sceneObject()->SetActive(false);
    return;
  }
  if (!sceneObject()->ActiveSelf()) sceneObject()->SetActive(true);
  // Must be set before the load starts, because the callback compares the id it was started for
  // with this one.
  nameID = pi->picNameID;
  Show(loadingObj, true);
  if (engine::RawImage* view = showingPic.Get()) {
    view->sceneObject()->SetActive(true);
    // Removes the previous picture at once; until a new texture arrives, OnClickTotalBtn also
    // refuses taps.
    LV_PicExtension::SetTexture(view, nullptr, true);
    engine::Handle<LV_GalleryImgItem> self(this);
    // A copy, since nameID changes when the cell is bound again while this load is still running.
    const std::string bound = nameID;
    LV_PicExtension::LoadPictureSmart(view, nameID, PicSourceType::Default, LV_LoadSort::Normal,
                                      [self, bound](engine::Texture2DPtr texture, PicTextureType kind) {
                                        LV_GalleryImgItem* cell = self.Get();
                                        // A thumbnail of an earlier binding is not this cell's picture any more.
                                        if (!cell || !texture || cell->nameID != bound) return;
                                        Show(cell->loadingObj, false);
                                        LV_PicExtension::SetTexture(cell->showingPic.Get(), texture, true);
                                        cell->ApplyColorReplacement(kind);
                                      });
  }
  Show(faceBookIconObj, pi->isFaceBookPic);
  const bool painted = DataHelper::IsPictureHasPainted(nameID);
  isLockByAD = pi->unlockType == PicUnlockType::Video && !DataHelper::IsPicHasWatchedUnlockVideo(nameID);
  // The icon is hidden once the picture has been painted, but isLockByAD itself does not depend on
  // painting.
  Show(adIconObj, isLockByAD && !painted);
  const PictureData* record = DataHelper::GetPicData(nameID);
  Show(animateFlag, record && record->IsAnimatePic());
  const bool finished = DataHelper::IsPictureHasFinished(nameID);
  const bool isNew = DataHelper::IsPictureHasNewFlag(nameID);
  // Finished outranks the other two marks, and special outranks new: a new special picture shows
  // only the special mark until it is finished.
  Show(newRootObj, isNew && !finished && !pi->isSpecial);
  Show(finishedIma, finished);
  Show(finishedBg, finished);
  Show(specialObj, pi->isSpecial && !finished);
  ResetLikeCount();
  engine::Handle<LV_GalleryImgItem> self(this);
  if (engine::Button* b = totalBtn.Get()) {
    // Without the clear, each new binding would add another handler and one tap would run several
    // times.
    b->on_click.Clear();
    b->on_click.Add([self] {
      if (LV_GalleryImgItem* cell = self.Get()) cell->OnClickTotalBtn();
    });
  }
  if (LV_BtnScale* like = btn_like.Get()) {
    like->on_click.Clear();
    like->on_click.Add([self] {
      if (LV_GalleryImgItem* cell = self.Get()) cell->__OnBtnLikeClick();
    });
  }
  Show(btn_read, DataHelper::IsPicMyLike(nameID));
}

// A ramp applies only to a NoPaint_Low texture of a picture that the player has painted. In other
// cases replacement is switched off, so the ramp of an earlier binding does not colour this
// picture.
void LV_GalleryImgItem::ApplyColorReplacement(PicTextureType kind) {
  LV_CornerRadius* tool = cornerRadiusTool.Get();
  if (!tool) return;
  std::shared_ptr<engine::Texture> ramp;
  if (kind == PicTextureType::NoPaint_Low && DataHelper::IsPictureHasPainted(nameID))
    if (const IPicData* data = DataHelper::GetGenericPicData(nameID))
      ramp = ColorReplacementTexture(data->GetColorReplacementType(), colorfulTextures);
  if (ramp) tool->set_colorReplacementTex(ramp);
  tool->set_replacementEnable(ramp != nullptr);
}

void LV_GalleryImgItem::SetLikeCount(int c) {
  if (engine::Text* t = heartCount.Get()) t->set_text(LV_BigValueTool::ChangeBigValue_To_String(c));
  if (engine::Image* heart = heartIcon.Get())
    heart->set_color(DataHelper::IsPicMyLike(nameID) ? redHeartColor : engine::Color::White());
}

void LV_GalleryImgItem::ResetLikeCount() {
  const LikeData* like = DynamicDataHelper::GetPicLikeData(nameID);
  // A picture without like data shows 0.
  SetLikeCount(like ? like->likeCount : 0);
}

void LV_GalleryImgItem::__OnBtnLikeClick() {
  // Flips the mark that SetItem set from the same like state. The number is not changed here; it
  // is read again when a like event reaches the cell.
  if (engine::SceneObject* read = btn_read.Get()) read->SetActive(!read->ActiveSelf());
  if (DataHelper::IsPicMyLike(nameID)) {
    DynamicDataHelper::UnAddLike(nameID);
  } else {
    DynamicDataHelper::AddLike(nameID, StatisticsKinds::LikeType::list);
    EventMgr::SendPreviewLike(nameID);
  }
}

void LV_GalleryImgItem::OnClickLikeBtn() {
  // Remembers which cell was pressed last, across all cells.
  clickItemJustNow = engine::Handle<LV_GalleryImgItem>(this);
  heartScaleTweener.kill(false);
  heartScaleTweener = {};
  if (DataHelper::IsPicMyLike(nameID)) DynamicDataHelper::UnAddLike(nameID);
  else DynamicDataHelper::AddLike(nameID, StatisticsKinds::LikeType::list);
}

// Scales the current size, not a stored original, so calls add up: a width of 100 scaled twice by
// 1.2 becomes 120, then 144.
void LV_GalleryImgItem::SetShadowBG(float scale) {
  engine::RectTransform* shadow = shadowBg.Get();
  if (!shadow) return;
  const engine::Vector2 size = shadow->size();
  shadow->set_size_with_current_anchors(engine::Axis::Horizontal, size.x * scale);
  shadow->set_size_with_current_anchors(engine::Axis::Vertical, size.y * scale);
}

void LV_GalleryImgItem::OnClickTotalBtn() {
  if (engine::Input::instance().touch_count() > 1) return;
  if (!UIBridge::onPictureItemClick.HasHandlers()) return;
  if (GameMainTabSlide::isTweeningPanel) return;
  const engine::RawImage* view = showingPic.Get();
  // The texture is null from binding until the thumbnail arrives, so an empty cell opens nothing.
  if (!view || !view->texture()) return;
  RaiseEvent(UIBridge::onPictureItemClick, [&](PictureItemClickArgs& a) {
    a.picName = nameID;
    // Passes the cell itself as an IPictureItem, through which the receiver can reach its
    // rectangle and show or hide it.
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

// Hides both the cell and its picture object, and resets the scale to 1; ShowPicture switches both
// on again.
void LV_GalleryImgItem::HidePicture() {
  sceneObject()->SetActive(false);
  transform()->SetLocalScale({1, 1, 1});
  if (engine::RawImage* view = showingPic.Get()) view->sceneObject()->SetActive(false);
}
