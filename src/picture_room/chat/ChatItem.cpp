/*
 * Shows one comment on a picture and handles its buttons. SetItem fills the item in two stages:
 * RefreshDataImediately sets the ids and the like count and shows the loading mark, then
 * __LoadPicture fetches the texture, and its callback runs RefreshContentDelay to place the bubble
 * and its text. The valid flag is false between the stages and holds back the paint, like, share
 * and save buttons. The handlers work from the current_ fields, so those must be set before the
 * load begins.
 */
#include "picture_room/chat/ChatItem.h"

#include <utility>

#include "ads_analytics/EventMgr.h"
#include "app_shell/GameHelper.h"
#include "content/agents/LV_PlayerConfigAgent.h"
#include "content/catalogue/DataHelper.h"
#include "content/catalogue/DataManager.h"
#include "content/catalogue/DynamicDataHelper.h"
#include "content/catalogue/PictureData.h"
#include "engine/canvas/image.h"
#include "engine/core/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "framework/StaticConfig.h"
#include "framework/hubs/GameResponse.h"
#include "framework/hubs/UIBridge.h"
#include "paint/session/LV_DrawMgr.h"
#include "storage/LV_PicExtension.h"
#include "storage/LV_PlayerSaveConfig.h"
#include "ui/shared/DailyCoinHelper.h"

namespace {

// Accepts null, so together with ObjectOf an unassigned reference is skipped without a check at
// each call.
void SetShown(engine::SceneObject* o, bool shown) {
  if (o) o->SetActive(shown);
}

template <class T>
engine::SceneObject* ObjectOf(const engine::Handle<T>& h) {
  T* c = h.Get();
  return c ? c->sceneObject() : nullptr;
}

LV_PlayerConfigAgent* PlayerAgent() {
  DataManager* data = DataManager::InstanceNotAutoCreate();
  return data ? data->playerDataProxy() : nullptr;
}

}  // namespace

void ChatItem::Awake() {
  // Each click goes through a handle to the item, so a click arriving after the item is destroyed
  // does nothing.
  const auto bind = [this](const engine::Handle<LV_BtnScale>& handle, void (ChatItem::*handler)()) {
    engine::Handle<ChatItem> self(this);
    if (LV_BtnScale* b = handle.Get())
      b->on_click.Add([self, handler] {
        if (ChatItem* item = self.Get()) (item->*handler)();
      });
  };
  bind(btn_paint, &ChatItem::__OnBtnPaint);
  bind(btn_paintBig, &ChatItem::__OnBtnPaint);
  bind(btn_save, &ChatItem::__OnBtnSave);
  bind(btn_share, &ChatItem::__OnBtnShare);
  bind(btn_like, &ChatItem::__OnBtnLike);
  if (engine::RectTransform* own = sceneObject()->GetComponent<engine::RectTransform>()) {
    realPicSizeX = own->rect().width;
    realPicSizeY = own->rect().height;
  }
  // The player's text is shown as typed: markup stays text.
  if (engine::Text* label = 文字内容.Get()) label->set_rich_text(false);
  // A tail mirrored by its layout has a zero z scale: it draws, and it is never a tap target.
  if (engine::RectTransform* tail = 勾勾.Get())
    if (auto* g = tail->sceneObject()->GetComponent<engine::Graphic>()) g->raycast_target = false;
  if (!m_waterMarkPanel.Get()) {
    if (WaterMarkPanel* templ = template_waterMarkPanel.Get()) {
      // With no holder assigned, the badge is created without a parent.
      engine::Transform* parent = rect_waterMarkPanel.Get() ? rect_waterMarkPanel->transform() : nullptr;
      m_waterMarkPanel = engine::Instantiate(templ, parent);
      // Switched off after the copy is made, so the copy is taken from the template as it was and
      // only the copy is used from here on.
      templ->sceneObject()->SetActive(false);
    }
    if (WaterMarkPanel* badge = m_waterMarkPanel.Get()) {
      badge->sceneObject()->SetName("WaterMarkPanel");
      badge->Init();
      engine::Handle<ChatItem> self(this);
      badge->btnHandler = [self] {
        if (ChatItem* item = self.Get()) item->__OnWaterMarkClick();
      };
      // The event is shared by all pictures, so the handler compares names and hides the badge
      // only on the item showing that picture. The connection is kept so that OnDestroy can end
      // it.
      m_watermarkRemoved =
          GameResponse::Data::onPicWatermarkRemoved.Connect([self](const std::shared_ptr<PicWatermarkRemovedArgs>& a) {
            ChatItem* item = self.Get();
            if (!item || !a || a->picNameID != item->current_picName) return;
            if (WaterMarkPanel* shown = item->m_waterMarkPanel.Get()) shown->Hide(true);
          });
      badge->Hide(false);
    }
  }
}

void ChatItem::OnDestroy() { m_watermarkRemoved.Disconnect(); }

// Without data the item is only hidden. Otherwise the order matters: RefreshDataImediately clears
// valid and hides the bubble, so running it after the load had delivered would undo the finished
// content.
void ChatItem::SetItem(int index, const TalkTextData* itemData, bool isMyShare) {
  m_index = index;
  m_isMyShare = isMyShare;
  if (!itemData) {
    sceneObject()->SetActive(false);
    return;
  }
  // The player's own comment is also recognised by its id when the caller did not say so. This
  // must be settled before the refresh below, which picks the source of the like from it.
  if (!m_isMyShare && itemData->c_id == kMyShareId) m_isMyShare = true;
  sceneObject()->SetActive(true);
  RefreshDataImediately(itemData->c_id, itemData->pic, itemData->likenum);
  __LoadPicture(itemData->pic, itemData->talk);
  if (const PictureData* pic = DataHelper::GetPicData(itemData->pic)) {
    // An ad is due only for a picture unlocked by video whose video has not been watched yet;
    // __OnBtnPaint passes this flag on.
    isNeedWatchAd = pic->unlockType == PicUnlockType::Video && !DataHelper::IsPicHasWatchedUnlockVideo(itemData->pic);
    SetShown(adIcon.Get(), isNeedWatchAd);
  }
}

void ChatItem::__LoadPicture(const std::string& picName, const std::string& talkContent) {
  engine::RawImage* image = m_rawImg.Get();
  if (!image) return;
  // Items can be refilled while a texture is on its way. If load 1 is followed by load 2, the
  // callback holding 1 finds m_load at 2 and returns, so an old picture and its text cannot land
  // on the new comment.
  const int load = ++m_load;
  image->set_texture(nullptr);
  image->SetEnabled(false);
  engine::Handle<ChatItem> self(this);
  LV_PicExtension::LoadPictureSmartHigh(image, picName, PicSourceType::Default,
                                        [self, load, picName, talkContent](engine::Texture2DPtr tex, PicTextureType) {
                                          ChatItem* item = self.Get();
                                          // A failed load also stops here: the loading mark stays
                                          // on and the buttons stay blocked.
                                          if (!item || load != item->m_load || !tex) return;
                                          if (engine::RawImage* view = item->m_rawImg.Get()) {
                                            LV_PicExtension::SetTexture(view, tex);
                                            view->SetEnabled(true);
                                          }
                                          // The text travels with the callback and is put in place
                                          // only once the texture has come.
                                          item->RefreshContentDelay(picName, talkContent);
                                        });
}

bool ChatItem::__IsOwnRecordLiked() const {
  const MyTalkTextInfo* own = DynamicDataHelper::GetSharePicTalkTex(current_picName);
  return own && own->isLike;
}

// The visible mark is itself the item's like state; no separate flag is kept. ActiveSelf ignores
// the parents, so hiding the whole group does not change the answer.
bool ChatItem::isLiked() const { return like_red.Get() && like_red->ActiveSelf(); }

void ChatItem::RefreshDataImediately(int talkTexID, const std::string& picName, int likenum) {
  current_talkTextID = talkTexID;
  current_picName = picName;
  current_likeNum = likenum;
  valid = false;
  SetShown(loading.Get(), true);
  SetShown(ObjectOf(框框), false);
  const bool liked = m_isMyShare ? __IsOwnRecordLiked() : DataHelper::IsTalkTexMyLike(talkTexID);
  SetShown(like_red.Get(), liked);
  // The incoming number does not count the player's own like: 12 with a like shows 13, and taking
  // the like back returns it to 12.
  if (liked) ++current_likeNum;
  if (engine::Text* count = like_number.Get()) count->set_text(std::to_string(current_likeNum));
}

void ChatItem::RefreshContentDelay(const std::string& picName, const std::string& talkContent) {
  SetShown(loading.Get(), false);
  SetShown(ObjectOf(框框), true);
  // Without a picture name valid stays false, so the buttons remain dead although the loading mark
  // is gone.
  if (picName.empty()) return;
  valid = true;
  // Saving and sharing are offered for finished pictures only.
  const bool finished = DataHelper::IsPictureHasFinished(current_picName);
  SetShown(ObjectOf(btn_save), finished);
  SetShown(ObjectOf(btn_share), finished);
  m_talkTextPosData = DataHelper::GetTalkTextPosData(picName);
  // No layout means no text, placement or badge update, but the item is already valid and its
  // buttons work.
  if (m_talkTextPosData.pic.empty()) return;
  if (engine::Text* label = 文字内容.Get()) label->set_text(talkContent);
  if (engine::RectTransform* frame = 框框.Get())
    frame->set_anchored_position({m_talkTextPosData.kuang_x, m_talkTextPosData.kuang_y});
  if (engine::RectTransform* tail = 勾勾.Get()) {
    tail->set_anchored_position({m_talkTextPosData.gou_x, m_talkTextPosData.gou_y});
    tail->transform()->SetLocalScale({m_talkTextPosData.gou_scale_x, m_talkTextPosData.gou_scale_y, 0.f});
  }
  if (WaterMarkPanel* badge = m_waterMarkPanel.Get()) {
    // The badge needs a finished picture whose watermark has not been removed.
    if (finished && !DataHelper::IsPictureHasRemoveWatermark(current_picName)) badge->Show(true);
    else badge->Hide(false);
  }
}

// Toggles the like: the mark, the stored like and the count change together, so the next press
// reverses all three. Only giving a like is reported as an event, not taking it back.
void ChatItem::__OnBtnLike() {
  if (!valid) return;
  const bool liked = !isLiked();
  SetShown(like_red.Get(), liked);
  // The player's own comment keeps its like on its saved record; without one there is nothing to mark, and no like is
  // ever stored under the own-comment id.
  const bool ownRecord = m_isMyShare && DynamicDataHelper::GetSharePicTalkTex(current_picName);
  if (liked) {
    if (ownRecord) DynamicDataHelper::UpdateMyLikeToPicTalkTex(current_picName, true);
    else if (!m_isMyShare) DynamicDataHelper::AddTalkTexLike(current_talkTextID);
    ++current_likeNum;
    EventMgr::SendShareTalkTexLike(current_talkTextID, current_picName);
  } else {
    if (ownRecord) DynamicDataHelper::UpdateMyLikeToPicTalkTex(current_picName, false);
    else if (!m_isMyShare) DynamicDataHelper::UnAddLikeTalkTex(current_talkTextID);
    --current_likeNum;
  }
  if (engine::Text* count = like_number.Get()) count->set_text(std::to_string(current_likeNum));
}

void ChatItem::__OnBtnPaint() {
  if (!valid) return;
  // Any open drawing is hidden and reset before the click event, so the next picture does not
  // start on top of it.
  if (LV_DrawMgr* draw = LV_DrawMgr::InstanceNotAutoCreate()) {
    draw->Hide();
    draw->ResetPaint();
  }
  // Copied first, because a listener may refill this item while the event runs; the report below
  // still names the picture that was pressed.
  const std::string pic = current_picName;
  const bool needAd = isNeedWatchAd;
  RaiseEvent(UIBridge::onPictureItemClick, [&](PictureItemClickArgs& a) {
    a.picName = pic;
    a.iPicItem = nullptr;
    a.viewType = PicViewType::Gallery;
    a.isNeedWatchVideoToUnlockPic = needAd;
  });
  EventMgr::SendImageStart(pic, "chat");
}

// Hands over the layout, the item's and picture's rectangles and the text now on the label, so the
// exported bubble follows what is on screen. False is not fatal: both callers log a warning and go
// on.
bool ChatItem::__PrepareBubble() {
  const std::string text = 文字内容.Get() ? 文字内容->text() : std::string();
  return GameHelper::PrepareChatBubble(
      m_talkTextPosData, sceneObject()->GetComponent<engine::RectTransform>(),
      m_rawImg.Get() ? m_rawImg->sceneObject()->GetComponent<engine::RectTransform>() : nullptr, text);
}

void ChatItem::__OnBtnShare() {
  if (!valid) return;
  EventMgr::SendSharePic(current_picName, "commic");
  if (!__PrepareBubble()) engine::WriteLog(engine::LogType::Warning, "ChatItem: the shared picture has no bubble");
  __SendDetailBtnClickMsg(DetailBtnType::SharePhoto, nullptr);
}

void ChatItem::__OnBtnSave() {
  if (!valid) return;
  LV_PlayerConfigAgent* player = PlayerAgent();
  // A balance equal to saveCoin is enough; with less, or with no player data, the free coin window
  // opens and nothing is saved.
  if (!player || player->AdToken() < StaticConfig::saveCoin) {
    DailyCoinHelper::ShowShopBackFreeCoinWindow("game");
    return;
  }
  if (!__PrepareBubble()) engine::WriteLog(engine::LogType::Warning, "ChatItem: the saved picture has no bubble");
  GameHelper::SaveChatPictureToPhotoAlbum(current_picName);
}

// Needs no valid check of its own, as the badge is shown only after the content has arrived.
void ChatItem::__OnWaterMarkClick() { __SendDetailBtnClickMsg(DetailBtnType::WaterMark, nullptr); }

// Shared by the share button and the badge; btnType tells the listener which was pressed.
// useChatWaterMark is set for both.
void ChatItem::__SendDetailBtnClickMsg(DetailBtnType btnType, std::function<void()> onFinish) {
  const std::string pic = current_picName;
  RaiseEvent(UIBridge::onDetailViewBtnClick, [&](DetailViewBtnClickArgs& a) {
    a.picName = pic;
    a.onFinish = std::move(onFinish);
    a.btnType = btnType;
    a.viewType = DetailViewType::Detail;
    a.useChatWaterMark = true;
  });
}

// Strips the item down by hiding the like button's whole parent group, the outer object and the
// background. SetItem does not bring these back.
void ChatItem::OnlyShowWaterMark() {
  if (LV_BtnScale* like = btn_like.Get())
    if (engine::Transform* parent = like->transform()->parent()) parent->sceneObject()->SetActive(false);
  SetShown(ObjectOf(外框), false);
  if (auto* background = sceneObject()->GetComponent<engine::Image>()) background->SetEnabled(false);
}
