/*
 * Fills a recycled grid cell from a picture record and keeps its like display current. SetItem
 * stores picNameID early, and the thumbnail callback, the button handlers and the like events read
 * that id when they run, so they act on whatever picture is bound at the time. ItemInitSet makes
 * the like subscriptions separately from binding, and OnDestroy drops them. The texture of pic
 * doubles as state: binding clears it, and a tap on the cell does nothing until a new one is set.
 */
#include "home/mine/DrawedItem.h"

#include <cstdio>

#include "ads_analytics/EventMgr.h"
#include "content/agents/LV_PlayerConfigAgent.h"
#include "content/agents/LoadedPlayerSave.h"
#include "content/catalogue/DataHelper.h"
#include "content/catalogue/DynamicDataHelper.h"
#include "content/catalogue/LikeData.h"
#include "engine/core/scene_object.h"
#include "engine/tween/tween_shortcuts.h"
#include "framework/hubs/GameResponse.h"
#include "framework/hubs/HubEvent.h"
#include "framework/hubs/UIBridge.h"
#include "storage/LV_PicExtension.h"
#include "storage/LV_PlayerSaveConfig.h"
#include "ui/widgets/LV_BigValueTool.h"

void DrawedItem::Show(const engine::Handle<engine::SceneObject>& o, bool shown) {
  if (engine::SceneObject* go = o.Get(); go && go->ActiveSelf() != shown) go->SetActive(shown);
}

// The value is rounded, so an unfinished picture can read as complete: 0.9996 gives 99.96, printed
// as "100.0%".
std::string DrawedItem::ProgressText(float paintProgress) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f%%", static_cast<double>(paintProgress) * 100.0);
  return text;
}

void DrawedItem::SetHorizontalSize(float width) {
  if (auto* rt = sceneObject()->GetComponent<engine::RectTransform>())
    rt->set_size_with_current_anchors(engine::Axis::Horizontal, width);
}

void DrawedItem::SetItem(const MyPictureInfo* info) {
  if (!info) {
    sceneObject()->SetActive(false);
    return;
  }
  if (!sceneObject()->ActiveSelf()) sceneObject()->SetActive(true);
  picNameID = info->picNameID.value_or("");
  Show(loading, true);
  if (engine::RawImage* view = pic.Get()) {
    // Cleared at once so that the recycled cell neither shows the previous picture while loading
    // nor accepts a tap on the strength of it.
    LV_PicExtension::SetTexture(view, nullptr, true);
    engine::Handle<DrawedItem> self(this);
    const std::string bound = picNameID;
    LV_PicExtension::LoadPictureSmart(view, picNameID, PicSourceType::Default,
                                      [self, bound](engine::Texture2DPtr texture, PicTextureType) {
                                        // A null texture also ends here, which leaves the loading
                                        // mark on.
                                        DrawedItem* cell = self.Get();
                                        // A thumbnail of an earlier binding is not this cell's picture any more.
                                        if (!cell || !texture || cell->picNameID != bound) return;
                                        LV_PicExtension::SetTexture(cell->pic.Get(), texture, true);
                                        Show(cell->loading, false);
                                      });
  }
  Show(finishedFrame, info->isFinished);
  Show(finishedBG, info->isFinished);
  Show(progressObj, !info->isFinished);
  if (!info->isFinished) {
    if (engine::Text* t = progressPersent.Get()) t->set_text(ProgressText(info->paintProgress));
    if (engine::Image* ring = progressCircle.Get()) ring->set_fill_amount(info->paintProgress);
  }
  engine::Handle<DrawedItem> self(this);
  if (engine::Button* b = totalBtn.Get()) {
    b->on_click.Clear();
    b->on_click.Add([self] {
      if (DrawedItem* cell = self.Get()) cell->OnClickTotalBtn();
    });
  }
  if (engine::Button* b = btn_like.Get()) {
    // Each binding adds the handler again, so the old one goes first; otherwise a cell bound twice
    // would toggle the like twice per tap.
    b->on_click.Clear();
    b->on_click.Add([self] {
      if (DrawedItem* cell = self.Get()) cell->__OnBtnLikeClick();
    });
  }
  Show(btn_read, DataHelper::IsPicMyLike(picNameID));
  ResetLikeCount();
  Show(animateFlag, DataHelper::GetPicData(picNameID) != nullptr && DataHelper::IsAnimatePic(picNameID));
  if (_3DFlag.Get()) {
    const LV_PlayerConfigAgent* player = LoadedPlayerSave();
    // Without a loaded save the picture counts as not in the room, so a finished one still gets
    // the mark.
    const bool inRoom = player && player->IsInGalleryRoom(picNameID);
    Show(_3DFlag, info->isFinished && !inRoom);
  }
}

void DrawedItem::ItemInitSet() {
  // Clearing first makes a repeated call replace the subscriptions instead of doubling them.
  m_likeConnections.clear();
  engine::Handle<DrawedItem> self(this);
  m_likeConnections.push_back(
      GameResponse::Common::onLikeDataLoadFinish.Connect([self](const std::shared_ptr<LikeDataLoadFinishArgs>&) {
        if (DrawedItem* cell = self.Get()) cell->ResetLikeCount();
      }));
  m_likeConnections.push_back(
      GameResponse::Data::onPicLikeCountChanged.Connect([self](const std::shared_ptr<PicLikeCountChangedArgs>& a) {
        DrawedItem* cell = self.Get();
        if (cell && a && a->picNameID == cell->picNameID) cell->ResetLikeCount();
      }));
}

void DrawedItem::OnDestory() { m_likeConnections.clear(); }

void DrawedItem::OnDestroy() {
  OnDestory();
  if (heartScaleTweener.is_active()) heartScaleTweener.kill();
}

void DrawedItem::ResetLikeCount() {
  if (!heartCount.Get()) return;
  // A picture with no like record shows 0.
  const LikeData* like = DynamicDataHelper::GetPicLikeData(picNameID);
  SetLikeCount(like ? like->likeCount : 0);
}

// The heart's colour is refreshed along with the number, so a cell without a count text leaves its
// heart as it was.
void DrawedItem::SetLikeCount(int c) {
  engine::Text* count = heartCount.Get();
  if (!count) return;
  count->set_text(LV_BigValueTool::ChangeBigValue_To_String(c));
  if (engine::Image* heart = heartIcon.Get())
    heart->set_color(DataHelper::IsPicMyLike(picNameID) ? redHeartColor : engine::Color::White());
}

void DrawedItem::OnClickTotalBtn() {
  if (!UIBridge::onPictureItemClick.HasHandlers()) return;
  const engine::RawImage* view = pic.Get();
  if (!view || !view->texture()) return;
  RaiseEvent(UIBridge::onPictureItemClick, [&](PictureItemClickArgs& a) {
    a.picName = picNameID;
    a.iPicItem = this;
    a.viewType = PicViewType::MyPaint;
  });
}

// The mark flips from what is on screen, while the like itself follows the stored state, read
// before either call changes it. The number and the heart's colour are not set here but in the
// onPicLikeCountChanged handler.
void DrawedItem::__OnBtnLikeClick() {
  if (engine::SceneObject* read = btn_read.Get()) read->SetActive(!read->ActiveInHierarchy());
  if (DataHelper::IsPicMyLike(picNameID)) {
    DynamicDataHelper::UnAddLike(picNameID);
  } else {
    DynamicDataHelper::AddLike(picNameID, StatisticsKinds::LikeType::list);
    EventMgr::SendPreviewLike(picNameID);
  }
}

// The static handle is shared by all cells, so a later call on another cell replaces this one.
void DrawedItem::OnClickHeart() {
  clickItemJustNow = engine::Handle<DrawedItem>(this);
  if (heartScaleTweener.is_active()) heartScaleTweener.kill();
  heartScaleTweener = {};
}

engine::RectTransform* DrawedItem::GetPictureRectTransform() {
  engine::RawImage* view = pic.Get();
  return view ? view->sceneObject()->GetComponent<engine::RectTransform>() : nullptr;
}

void DrawedItem::ShowPicture() {
  sceneObject()->SetActive(true);
  transform()->SetLocalScale({1, 1, 1});
}

void DrawedItem::HidePicture() {
  sceneObject()->SetActive(false);
  // SetItem reactivates a cell without touching its scale, so the scale is put back to 1 here.
  transform()->SetLocalScale({1, 1, 1});
}
