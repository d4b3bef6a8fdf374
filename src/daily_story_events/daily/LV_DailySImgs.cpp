/*
 * Shows one row of daily pictures and keeps each slot in step with texture loads, likes, taps and
 * the reveal of a new picture. Init finds the parts, works out the slot size from the canvas and
 * connects the handlers; SetData then binds the view to a row as often as it is reused. The list
 * of bound picture names is what ties this together: BindSlot writes it, and late textures, like
 * events and taps are matched against it. For a row whose first picture is new, the tab's events
 * hide that picture and later play its reveal.
 */
#include "daily_story_events/daily/LV_DailySImgs.h"

#include <string>

#include "content/catalogue/DataHelper.h"
#include "content/catalogue/DynamicDataHelper.h"
#include "daily_story_events/daily/DailyPictureList.h"
#include "daily_story_events/daily/LV_DailyPanel.h"
#include "engine/canvas/rect_transform.h"
#include "framework/GameUtil.h"
#include "framework/hubs/GameResponse.h"
#include "framework/hubs/HubEvent.h"
#include "framework/hubs/UIAction_2.h"
#include "storage/LV_LoadSort.h"
#include "storage/LV_PicExtension.h"
#include "ui/widgets/LV_BigValueTool.h"

namespace {

// Ignores a missing part and skips the call when the object already has the wanted state.
void Show(const engine::Handle<engine::SceneObject>& o, bool shown) {
  if (engine::SceneObject* go = o.Get(); go && go->ActiveSelf() != shown) go->SetActive(shown);
}

engine::SceneObject* ObjectOf(const engine::Component* c) { return c ? c->sceneObject() : nullptr; }

}  // namespace

// Fills only the handles that are still empty, so parts set on the template win and parts the
// template lacks stay empty. The picture, its rounded corners and its button all sit on the same
// Pic object.
void LV_DailySImgs::FindParts() {
  for (int i = 0; i < kSlots; ++i) {
    const std::string slot = "Slot" + std::to_string(i);
    const size_t k = static_cast<size_t>(i);
    if (!m_picRects[k].Get()) m_picRects[k] = Part<engine::RectTransform>(slot);
    if (!m_rawImages[k].Get()) m_rawImages[k] = Part<engine::RawImage>(slot + "/Pic");
    if (!m_uiCornerRadius[k].Get()) m_uiCornerRadius[k] = Part<LV_CornerRadius>(slot + "/Pic");
    if (!m_buttons[k].Get()) m_buttons[k] = Part<engine::Button>(slot + "/Pic");
    if (!m_loadingObjs[k].Get()) m_loadingObjs[k] = PartObject(slot + "/Loading");
    if (!m_dateObjs[k].Get()) m_dateObjs[k] = PartObject(slot + "/Date");
    if (!m_dateAwardObjs[k].Get()) m_dateAwardObjs[k] = PartObject(slot + "/DateAward");
    if (!m_normalDateTexs[k].Get()) m_normalDateTexs[k] = Part<engine::Text>(slot + "/Date/Text");
    if (!m_awardDateTexs[k].Get()) m_awardDateTexs[k] = Part<engine::Text>(slot + "/DateAward/Text");
    if (!m_likeImage[k].Get()) m_likeImage[k] = Part<engine::Image>(slot + "/Like");
    if (!m_likeTexs[k].Get()) m_likeTexs[k] = Part<engine::Text>(slot + "/Like/Text");
    if (!m_dailyEventSenders[k].Get()) m_dailyEventSenders[k] = Part<LV_DailyEventObj>(slot + "/Marker");
  }
  if (!m_newFlag.Get()) m_newFlag = PartObject("Slot0/New");
  if (!m_effect.Get()) m_effect = PartObject("Slot0/Effect");
  if (!m_bgRect.Get()) m_bgRect = Part<engine::RectTransform>("Bg");
}

// Meant to run once per view: a second call would connect every handler again. The parts come
// first because the sizes set below are applied to them.
void LV_DailySImgs::Init(LV_DailyPanel* dw) {
  FindParts();
  const auto [w, h] = GameUtil::GetUICanvasSize();
  const int n = DailyPictureList::SmallPicMaxCountFor(w, h);
  m_capacity = n;
  // What is left after both side paddings and the gaps between slots is shared equally. With a
  // canvas of 1000, a padding of 20, a gap of 10 and two slots, each is (1000 - 40 - 10) / 2 = 475
  // wide. The count must be at least one, as it is the divisor.
  m_width = (w - 2 * leftPadd - space * static_cast<float>(n - 1)) / static_cast<float>(n);
  // The height includes one gap, which separates this row from the next; a width of 475 and a gap
  // of 10 give 485.
  m_height = space + m_width;
  // The base stores the view's own rectangle, which SetHeights needs, so it has to run before it.
  LV_DailyItem::Init(dw);
  SetHeights(m_height);
  for (const auto& r : m_picRects)
    if (engine::RectTransform* rt = r.Get()) rt->set_size_delta({m_width, m_height});
  engine::Handle<LV_DailySImgs> self(this);
  if (dw) {
    // These connections last as long as the view, not the binding, so a pooled view still receives
    // the events and each handler has to check its own state.
    m_connections.push_back(dw->ReadyForAnimation.Connect([self](bool s) {
      if (LV_DailySImgs* v = self.Get()) v->OnReadyForAnimation(s);
    }));
    m_connections.push_back(dw->OnAnimationStep1.Connect([self] {
      if (LV_DailySImgs* v = self.Get()) v->OnAnimationEnd();
    }));
  }
  m_connections.push_back(
      GameResponse::Data::onPicLikeCountChanged.Connect([self](const std::shared_ptr<PicLikeCountChangedArgs>& a) {
        if (LV_DailySImgs* v = self.Get(); v && a) v->OnPicLikeCountChanged(*a);
      }));
  m_connections.push_back(
      GameResponse::Common::onLikeDataLoadFinish.Connect([self](const std::shared_ptr<LikeDataLoadFinishArgs>& a) {
        if (LV_DailySImgs* v = self.Get(); v && a) v->RefreshLikeCount(*a);
      }));
  // Click handlers are kept by the buttons, not in m_connections, so they go through the handle as
  // well. The slot number is captured by value, giving each button its own.
  for (int i = 0; i < kSlots; ++i)
    if (engine::Button* b = m_buttons[static_cast<size_t>(i)].Get())
      b->on_click.Add([self, i] {
        if (LV_DailySImgs* v = self.Get()) v->OnButtonClick(i);
      });
  // The event is raised for every slot, with an empty object where the template has no marker.
  for (const auto& marker : m_dailyEventSenders)
    RaiseEvent(UIAction_2::onDailyItemSpawn,
               [&](DailyItemSpawnArgs& a) { a.m_obj = engine::Handle<engine::SceneObject>(ObjectOf(marker.Get())); });
}

void LV_DailySImgs::SetData(DailyPictureItem* data) {
  // A row with fewer dates than its length is refused before anything changes, since the loops
  // below read one date per shown slot. The view then keeps its earlier binding.
  if (!data || static_cast<int>(data->m_dateList.size()) < data->m_length) return;
  LV_DailyItem::SetData(data);
  m_length = data->m_length;
  for (int i = 0; i < kSlots; ++i) {
    engine::RectTransform* rt = m_picRects[static_cast<size_t>(i)].Get();
    if (!rt) continue;
    // Each slot starts one width and one gap after the one before. With the padding 20, gap 10 and
    // width 475, slot 1 starts at 20 + 485 = 505 and ends at 980, leaving 20 free on a canvas of
    // 1000.
    rt->set_anchored_position({leftPadd + (space + m_width) * static_cast<float>(i), 0});
    rt->sceneObject()->SetActive(i < m_length);
  }
  // A new picture loses its flag once it is finished, even if the row data still marks it as new.
  const bool firstFinished = m_length > 0 && DataHelper::IsDailyPictureHasFinished(data->m_dateList[0]);
  Show(m_newFlag, data->m_fristPicHaveNewFlag && !firstFinished);
  for (int i = 0; i < m_length && i < kSlots; ++i) BindSlot(i, data->m_dateList[static_cast<size_t>(i)]);
  // Runs after BindSlot, which fills the names read here. Slots beyond the row's length get an
  // empty name, so no marker keeps the picture of an earlier binding.
  for (int i = 0; i < kSlots; ++i)
    if (LV_DailyEventObj* marker = m_dailyEventSenders[static_cast<size_t>(i)].Get())
      marker->m_picName = i < m_length ? m_currentPicNameList[static_cast<size_t>(i)] : std::string();
}

void LV_DailySImgs::BindSlot(int slot, engine::DateTime day) {
  const size_t k = static_cast<size_t>(slot);
  const bool finished = DataHelper::IsDailyPictureHasFinished(day);
  Show(m_dateAwardObjs[k], finished);
  Show(m_dateObjs[k], !finished);
  if (engine::Text* t = (finished ? m_awardDateTexs[k] : m_normalDateTexs[k]).Get())
    t->set_text(std::to_string(day.Day()));
  // Stays on until a texture arrives. A day without daily data gets an empty name and starts no
  // load, so it stays on there.
  Show(m_loadingObjs[k], true);
  // The list grows but never shrinks, so after a longer row it can hold old names past the end.
  // That is why the loops over it also stop at m_length.
  if (m_currentPicNameList.size() <= k) m_currentPicNameList.resize(k + 1);
  const DailyConfig* daily = DataHelper::GetDailyData(day);
  m_currentPicNameList[k] = daily ? daily->picNameID : std::string();
  const std::string bound = m_currentPicNameList[k];
  if (daily) {
    // The slot is emptied before the load is started, so a reused view does not show the previous
    // picture meanwhile, and a texture delivered at once is not wiped.
    DailyPictureLook::ApplyReplacement(m_uiCornerRadius[k].Get(), nullptr);
    LV_PicExtension::SetTexture(m_rawImages[k].Get(), nullptr);
    engine::Handle<LV_DailySImgs> self(this);
    LV_PicExtension::LoadPictureSmart(
        m_rawImages[k].Get(), bound, PicSourceType::Default, LV_LoadSort::Normal,
        [self, k, bound](engine::Texture2DPtr tex, PicTextureType) {
          LV_DailySImgs* v = self.Get();
          // A texture of an earlier binding is not this slot's picture any more.
          if (!v || k >= v->m_currentPicNameList.size() || v->m_currentPicNameList[k] != bound) return;
          // A failed load leaves the loading object on. The replacement is chosen either way and
          // is told whether the texture came.
          if (tex) {
            Show(v->m_loadingObjs[k], false);
            LV_PicExtension::SetTexture(v->m_rawImages[k].Get(), tex);
          }
          DailyPictureLook::ApplyReplacement(v->m_uiCornerRadius[k].Get(), DailyPictureLook::ReplacementTexture(
                                                                               bound, tex != nullptr, v->m_colorTexs));
        });
  }
  if (engine::Text* t = m_likeTexs[k].Get()) t->set_text(DailyPictureLook::LikeText(bound));
  if (engine::Image* i = m_likeImage[k].Get())
    i->set_color(DailyPictureLook::LikeColor(DataHelper::IsPicMyLike(bound)));
}

void LV_DailySImgs::OnPushBack() {
  // Emptied images mean a view taken from the pool does not start out with the pictures of its
  // last row.
  for (const auto& img : m_rawImages) LV_PicExtension::SetTexture(img.Get(), nullptr);
}

void LV_DailySImgs::OnPop() {
  // OnReadyForAnimation may have switched the first picture off in an earlier use, and binding
  // alone does not switch it on again.
  if (engine::RawImage* img = m_rawImages[0].Get()) img->sceneObject()->SetActive(true);
}

void LV_DailySImgs::OnButtonClick(int slot) {
  if (slot < 0 || slot >= kSlots || slot >= static_cast<int>(m_currentPicNameList.size())) return;
  const size_t k = static_cast<size_t>(slot);
  // The index is set before the raise: the flow reads the tapped picture's rectangle through it.
  const int previous = m_currentSelectIndex;
  m_currentSelectIndex = slot;
  // When the click is not taken up, the earlier selection is restored, so GetPictureRectTransform
  // keeps pointing at the picture chosen before.
  if (!DailyPictureLook::RaiseClick(m_currentPicNameList[k], this, m_loadingObjs[k])) m_currentSelectIndex = previous;
}

void LV_DailySImgs::RefreshLikeCount(const LikeDataLoadFinishArgs&) {
  for (int i = 0; i < m_length && i < static_cast<int>(m_currentPicNameList.size()); ++i) {
    const std::string& pic = m_currentPicNameList[static_cast<size_t>(i)];
    // Pictures without like data keep the text they have. The event's arguments are not used; the
    // count is looked up by name.
    if (DynamicDataHelper::GetPicLikeData(pic))
      if (engine::Text* t = m_likeTexs[static_cast<size_t>(i)].Get()) t->set_text(DailyPictureLook::LikeText(pic));
  }
}

void LV_DailySImgs::OnPicLikeCountChanged(const PicLikeCountChangedArgs& args) {
  // An inactive view skips the update; BindSlot reads the like text and colour again when the view
  // is next bound.
  if (!sceneObject()->ActiveInHierarchy()) return;
  for (int i = 0; i < m_length && i < static_cast<int>(m_currentPicNameList.size()); ++i) {
    const size_t k = static_cast<size_t>(i);
    if (m_currentPicNameList[k] != args.picNameID) continue;
    if (engine::Text* t = m_likeTexs[k].Get()) t->set_text(LV_BigValueTool::ChangeBigValue_To_String(args.likeCount));
    if (engine::Image* img = m_likeImage[k].Get())
      img->set_color(DailyPictureLook::LikeColor(DataHelper::IsPicMyLike(args.picNameID)));
    // The first slot with this picture is updated and the search ends there.
    return;
  }
}

// Prepares the row for the reveal while the reward box is open. Only a row whose first picture is
// new reacts, and only when the event says the picture is to be hidden.
void LV_DailySImgs::OnReadyForAnimation(bool hidden) {
  if (!hidden || !m_data || !m_data->m_fristPicHaveNewFlag) return;
  if (engine::RawImage* img = m_rawImages[0].Get()) img->sceneObject()->SetActive(false);
  Show(m_effect, false);
  if (LV_CornerRadius* c = m_uiCornerRadius[0].Get()) c->set_mask_amount(0);
}

// Runs on the tab's step 1. When the reveal finishes, it raises step 2 on the tab, which settles
// on today's list. Rows without a new first picture do nothing, so they raise no step 2.
void LV_DailySImgs::OnAnimationEnd() {
  if (!m_data || !m_data->m_fristPicHaveNewFlag) return;
  engine::Handle<LV_DailySImgs> self(this);
  LV_DailyPanel* tab = LV_DailyPanel::instance();
  // The tab may be gone by the time the reveal ends, so the callback checks a handle instead of
  // keeping the pointer.
  engine::Handle<LV_DailyPanel> dw(tab);
  m_reveal.Play(m_rawImages[0].Get(), m_uiCornerRadius[0].Get(), m_effect.Get(), [dw] {
    if (LV_DailyPanel* p = dw.Get(); p && p->OnAnimationStep2.HasHandlers()) p->OnAnimationStep2.Raise();
  });
}

// Gives the rectangle of the picture itself in the selected slot, not of the whole slot, which is
// one gap taller. Null when the index is out of range or the slot has no image.
engine::RectTransform* LV_DailySImgs::GetPictureRectTransform() {
  if (m_currentSelectIndex < 0 || m_currentSelectIndex >= kSlots) return nullptr;
  engine::RawImage* img = m_rawImages[static_cast<size_t>(m_currentSelectIndex)].Get();
  return img ? img->sceneObject()->GetComponent<engine::RectTransform>() : nullptr;
}
void LV_DailySImgs::ShowPicture() {
  if (engine::RectTransform* rt = GetPictureRectTransform()) rt->sceneObject()->SetActive(true);
}
// The picture is reached through its stored handle rather than by searching active objects, so
// ShowPicture can switch it back on as long as the selection has not changed.
void LV_DailySImgs::HidePicture() {
  if (engine::RectTransform* rt = GetPictureRectTransform()) rt->sceneObject()->SetActive(false);
}
