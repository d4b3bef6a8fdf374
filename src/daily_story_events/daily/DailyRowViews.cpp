/*
 * Binds the daily list's month header, countdown and big-picture views to their rows and keeps
 * them current while they are shown. Init finds the widgets or sizes the row and subscribes to the
 * panel's signals; SetData then fills the view from a row, and OnPushBack blanks the header text
 * or the big image when the view is given up. The big picture loads its textures asynchronously,
 * so m_currentPicName ties late loads, taps and like updates to the picture bound now. The reveal
 * runs in two steps: ReadyForAnimation hides the picture, then OnAnimationStep1 plays the mask
 * tween.
 */
#include "daily_story_events/daily/DailyRowViews.h"

#include <string>

#include "content/catalogue/DataHelper.h"
#include "content/catalogue/DynamicDataHelper.h"
#include "content/catalogue/IPicData.h"
#include "daily_story_events/daily/LV_DailyPanel.h"
#include "engine/canvas/rect_transform.h"
#include "engine/core/date_time.h"
#include "engine/tween/tween_shortcuts.h"
#include "framework/GameUtil.h"
#include "framework/hubs/GameResponse.h"
#include "framework/hubs/HubEvent.h"
#include "framework/hubs/UIAction_2.h"
#include "framework/hubs/UIBridge.h"
#include "storage/LV_PicExtension.h"
#include "ui/LV_LocalizationExtends.h"
#include "ui/shared/IGameMainPanel.h"
#include "ui/widgets/LV_BigValueTool.h"

namespace {

// Tolerates an empty handle and skips SetActive when the object is already in the wanted state.
void Show(const engine::Handle<engine::SceneObject>& o, bool shown) {
  if (engine::SceneObject* go = o.Get(); go && go->ActiveSelf() != shown) go->SetActive(shown);
}

}  // namespace

// ---- month header -------------------------------------------------------------------------------------------------

void DailyMonthHeader::Init(LV_DailyPanel* dw) {
  // A handle that is already set is kept; the child is looked up by name only when there is none.
  if (!m_text.Get()) m_text = Part<engine::Text>("Text");
  if (dw) {
    // The callbacks hold a handle instead of this and test it on each call, so a signal that
    // arrives after the view is gone does nothing.
    engine::Handle<DailyMonthHeader> self(this);
    m_connections.push_back(dw->ReadyForAnimation.Connect([self](bool s) {
      if (DailyMonthHeader* v = self.Get()) v->OnReadyForAnimation(s);
    }));
    m_connections.push_back(dw->OnAnimationStep1.Connect([self] {
      if (DailyMonthHeader* v = self.Get()) v->OnAnimationStep1();
    }));
  }
  LV_DailyItem::Init(dw);
}

void DailyMonthHeader::SetData(DailyPictureItem* data) {
  // A null row or one of another kind is refused before the base class sees it, so the header
  // keeps its former text and binding.
  if (!data || data->m_type != DailyPictureItemEnum::MonthFlag) return;
  LV_LocalizationExtends::SetLocalizationText(m_text.Get(), data->m_monthText);
  LV_DailyItem::SetData(data);
}

void DailyMonthHeader::OnPushBack() {
  if (engine::Text* t = m_text.Get()) t->set_text("");
}

// ---- countdown row ------------------------------------------------------------------------------------------------

void LV_DailyEnd::Init(LV_DailyPanel* dw) {
  if (!m_leftText.Get()) m_leftText = Part<engine::Text>("LeftText");
  if (!m_timeText.Get()) m_timeText = Part<engine::Text>("TimeText");
  if (dw) {
    engine::Handle<LV_DailyEnd> self(this);
    m_connections.push_back(dw->TimeUpdate.Connect([self](std::string text) {
      if (LV_DailyEnd* v = self.Get()) v->OnTimeUpdate(std::move(text));
    }));
    // The flag is ignored: the label is worked out again whether the signal hides or shows the
    // pictures.
    m_connections.push_back(dw->ReadyForAnimation.Connect([self](bool s) {
      if (LV_DailyEnd* v = self.Get()) v->OnBeforShow(s);
    }));
  }
  LV_DailyItem::Init(dw);
}

void LV_DailyEnd::OnTimeUpdate(std::string text) {
  // Ticks are dropped while the row is inactive, so after reactivation the old time stays until
  // the next TimeUpdate.
  if (!sceneObject()->ActiveInHierarchy()) return;
  if (engine::Text* t = m_timeText.Get()) t->set_text(std::move(text));
}

std::string LV_DailyEnd::LeftLabelKey() {
  if (const std::vector<BannerConfig>* banners = DataHelper::GetTodayBannerConfigs())
    for (const BannerConfig& b : *banners)
      if (b.type == BannerConfigType::Daily) {
        if (!b.m_rewardCollectedWords.empty()) return b.m_rewardCollectedWords;
        // The search ends at the first daily banner. If its words are empty the default is used,
        // even when a later daily banner has some.
        break;
      }
  return "Next Update";
}

void LV_DailyEnd::OnBeforShow(bool) {
  if (engine::Text* t = m_leftText.Get()) LV_LocalizationExtends::SetLocalizationText(t, LeftLabelKey());
}

// ---- shared look --------------------------------------------------------------------------------------------------

engine::Color DailyPictureLook::LikeColor(bool liked) {
  return liked ? engine::Color{252.f / 255.f, 46.f / 255.f, 79.f / 255.f, 1.f} : engine::Color{1, 1, 1, 1};
}

std::shared_ptr<engine::Texture> DailyPictureLook::ReplacementTexture(
    const std::string& picNameID, bool textureCame, const std::vector<std::shared_ptr<engine::Texture>>& luts) {
  // The empty check also protects the modulo below from dividing by zero. Painted pictures keep
  // their own colours.
  if (!textureCame || luts.empty() || DataHelper::IsPictureHasPainted(picNameID)) return nullptr;
  const IPicData* data = DataHelper::GetGenericPicData(picNameID);
  if (!data) return nullptr;
  const int t = data->GetColorReplacementType();
  // Types below 1 name no lookup texture; -1 is "none" and 0 would index before the first.
  if (t < 1) return nullptr;
  // Types count from 1 and wrap around the list: with 3 textures, type 1 gives index 0, type 3
  // gives index 2 and type 4 gives index 0 again.
  return luts[static_cast<size_t>((t - 1) % static_cast<int>(luts.size()))];
}

void DailyPictureLook::ApplyReplacement(LV_CornerRadius* corner, const std::shared_ptr<engine::Texture>& lut) {
  if (!corner) return;
  // Without a lookup texture the former one stays set on the corner; the enable flag below is what
  // turns the effect off.
  if (lut) corner->set_colorReplacementTex(lut);
  corner->set_replacementEnable(lut != nullptr);
}

std::string DailyPictureLook::LikeText(const std::string& picNameID) {
  const LikeData* like = DynamicDataHelper::GetPicLikeData(picNameID);
  return like ? LV_BigValueTool::ChangeBigValue_To_String(like->likeCount) : "0";
}

// ---- reveal -------------------------------------------------------------------------------------------------------

void DailyReveal::Play(engine::RawImage* image, LV_CornerRadius* corner, engine::SceneObject* effect,
                       std::function<void()> onEnd) {
  // Ends a reveal still running, so two tweens never write the same mask amount.
  Kill();
  if (image) image->sceneObject()->SetActive(true);
  if (effect) effect->SetActive(true);
  // The tween outlives this call by up to a second, so it holds handles and tests them before each
  // use.
  engine::Handle<LV_CornerRadius> c(corner);
  engine::Handle<engine::SceneObject> e(effect);
  if (corner) {
    corner->set_mask_enable(true);
    // Closes the mask at once, so the picture is not seen whole before the tween's first step.
    corner->set_mask_amount(0);
  }
  m_tween = engine::TweenManager::from_to<float>([] { return 0.f; },
                                                 [c](const float& v) {
                                                   if (LV_CornerRadius* r = c.Get()) r->set_mask_amount(v);
                                                 },
                                                 0.f, 1.f, 1.f)
                .on_complete([c, e, onEnd] {
                  if (engine::SceneObject* o = e.Get()) o->SetActive(false);
                  if (LV_CornerRadius* r = c.Get()) r->set_mask_enable(false);
                  // Runs last, so the callback finds the effect and the mask already off.
                  if (onEnd) onEnd();
                });
}

void DailyReveal::Kill() {
  if (m_tween.is_active()) m_tween.kill();
}

// ---- big picture --------------------------------------------------------------------------------------------------

namespace {

// The taps of every daily picture: dropped while its thumbnail loads, during a tab slide, or with no listener.
bool RaiseDailyClick(const std::string& picName, IPictureItem* item, const engine::Handle<engine::SceneObject>& spin) {
  // SetData turns the spinner on and a delivered texture turns it off, so taps count from the
  // first texture shown, even if a sharper one is still loading.
  if (engine::SceneObject* s = spin.Get(); s && s->ActiveSelf()) return false;
  if (GameMainTabSlide::isTweeningPanel) return false;
  if (!UIBridge::onPictureItemClick.HasHandlers()) return false;
  RaiseEvent(UIBridge::onPictureItemClick, [&](PictureItemClickArgs& a) {
    a.picName = picName;
    a.iPicItem = item;
    a.viewType = PicViewType::Daily;
    a.isNeedWatchVideoToUnlockPic = false;
  });
  // True means the event was raised, not that a listener acted on it.
  return true;
}

}  // namespace

bool DailyPictureLook::RaiseClick(const std::string& picName, IPictureItem* item,
                                  const engine::Handle<engine::SceneObject>& spinner) {
  return RaiseDailyClick(picName, item, spinner);
}

void LV_DailyBigImg::Init(LV_DailyPanel* dw) {
  // The row is square: its height is the canvas width, so 1080 wide gives 1080 high.
  // DailyPictureList::GetBigPicHeight reserves the canvas width too, and the two must agree or
  // rows overlap or leave gaps.
  const float w = GameUtil::GetUICanvasSize().first;
  m_height = w;
  LV_DailyItem::Init(dw);
  SetHeights(w);
  engine::Handle<LV_DailyBigImg> self(this);
  if (dw) {
    m_connections.push_back(dw->ReadyForAnimation.Connect([self](bool s) {
      if (LV_DailyBigImg* v = self.Get()) v->OnReadyForAnimation(s);
    }));
    // The first animation step starts the reveal, although the handler is named for the end.
    m_connections.push_back(dw->OnAnimationStep1.Connect([self] {
      if (LV_DailyBigImg* v = self.Get()) v->OnAnimationEnd();
    }));
  }
  // The like signals come from global hubs, so they are connected even when there is no panel.
  m_connections.push_back(
      GameResponse::Data::onPicLikeCountChanged.Connect([self](const std::shared_ptr<PicLikeCountChangedArgs>& a) {
        if (LV_DailyBigImg* v = self.Get(); v && a) v->OnPicLikeCountChanged(*a);
      }));
  m_connections.push_back(
      GameResponse::Common::onLikeDataLoadFinish.Connect([self](const std::shared_ptr<LikeDataLoadFinishArgs>& a) {
        if (LV_DailyBigImg* v = self.Get(); v && a) v->RefreshLikeCount(*a);
      }));
  // This listener is not kept in m_connections; the handle test inside is what guards it.
  if (engine::Button* b = m_mainButton.Get())
    b->on_click.Add([self] {
      if (LV_DailyBigImg* v = self.Get()) v->OnButtonClick();
    });
  // Raised last, so listeners receive a view that is already sized and wired.
  RaiseEvent(UIAction_2::onDailyItemSpawn,
             [&](DailyItemSpawnArgs& a) { a.m_obj = engine::Handle<engine::SceneObject>(sceneObject()); });
}

void LV_DailyBigImg::SetData(DailyPictureItem* data) {
  // The base class is told of a null row too; after that the widgets are left as they were.
  LV_DailyItem::SetData(data);
  if (!data) return;
  if (engine::Text* t = m_describeText.Get()) t->set_text(data->m_date.ToString());
  if (engine::Text* t = m_flagText.Get()) t->set_text(std::to_string(data->m_date.Day()));
  // Must come before the loads, since their callback switches the spinner off.
  Show(m_loadingObj, true);
  const DailyConfig* daily = DataHelper::GetDailyData(data->m_date);
  // For a day without a config no load starts and the spinner stays on, which also blocks taps.
  m_currentPicName = daily ? daily->picNameID : std::string();
  if (daily) {
    // The view is reused, so the previous picture's colour replacement is switched off before the
    // new texture comes.
    DailyPictureLook::ApplyReplacement(m_uiCornerRadius.Get(), nullptr);
    const bool painted = DataHelper::IsPictureHasPainted(m_currentPicName);
    engine::Handle<LV_DailyBigImg> self(this);
    // The name this load was started for. If the view moves from picture A to picture B before A
    // arrives, the names differ and A's texture is dropped.
    const std::string bound = m_currentPicName;
    // Returns true only when the texture was put on the image; false covers a dead view, a rebound
    // view and a missing texture alike.
    auto shown = [self, bound](engine::Texture2DPtr tex) {
      LV_DailyBigImg* v = self.Get();
      if (!v || v->m_currentPicName != bound || !tex) return false;
      LV_PicExtension::SetTexture(v->m_mainImage.Get(), tex);
      Show(v->m_loadingObj, false);
      return true;
    };
    if (painted) {
      // Painted pictures load in two stages: the low version appears first, then the high one
      // replaces it.
      LV_PicExtension::LoadPicture(
          m_mainImage.Get(), bound, PicTextureType::Paint_Low, PicSourceType::Default,
          [self, bound, shown](engine::Texture2DPtr tex) {
            LV_DailyBigImg* v = self.Get();
            // Checked again because a false from shown does not tell a stale load from a missing
            // texture, and only the latter should start the fallback.
            if (!v || v->m_currentPicName != bound) return;
            if (shown(tex)) {
              // If the high version does not come, shown ignores the null and the low one stays.
              LV_PicExtension::LoadPicture(v->m_mainImage.Get(), bound, PicTextureType::Paint_High,
                                           PicSourceType::Default, [shown](engine::Texture2DPtr t) { shown(t); });
            } else {
              // No painted texture came, so the unpainted picture is shown instead, with colour
              // replacement left off.
              LV_PicExtension::LoadPicture(v->m_mainImage.Get(), bound, PicTextureType::NoPaint_Middle,
                                           PicSourceType::Default, [shown](engine::Texture2DPtr t) { shown(t); });
            }
          });
    } else {
      LV_PicExtension::LoadPicture(m_mainImage.Get(), bound, PicTextureType::NoPaint_Middle, PicSourceType::Default,
                                   [self, bound, shown](engine::Texture2DPtr tex) {
                                     const bool came = shown(tex);
                                     LV_DailyBigImg* v = self.Get();
                                     if (!v || v->m_currentPicName != bound) return;
                                     // Decided only now because it depends on whether the texture
                                     // came; the painted state is also read afresh, so a picture
                                     // painted during the load gets no replacement.
                                     DailyPictureLook::ApplyReplacement(
                                         v->m_uiCornerRadius.Get(),
                                         DailyPictureLook::ReplacementTexture(bound, came, v->m_colorTexs));
                                   });
    }
  }
  if (engine::Text* t = m_likeTex.Get()) t->set_text(DailyPictureLook::LikeText(m_currentPicName));
  if (engine::Image* i = m_likeImage.Get())
    i->set_color(DailyPictureLook::LikeColor(DataHelper::IsPicMyLike(m_currentPicName)));
}

void LV_DailyBigImg::OnPushBack() { LV_PicExtension::SetTexture(m_mainImage.Get(), nullptr); }

// The view passes itself as the IPictureItem, through which a listener can reach the picture's
// rectangle and hide or show it.
void LV_DailyBigImg::OnButtonClick() { (void)RaiseDailyClick(m_currentPicName, this, m_loadingObj); }

void LV_DailyBigImg::RefreshLikeCount(const LikeDataLoadFinishArgs&) {
  // The arguments are not used: the view looks up its own picture and leaves the text alone when
  // there is no record.
  if (DynamicDataHelper::GetPicLikeData(m_currentPicName))
    if (engine::Text* t = m_likeTex.Get()) t->set_text(DailyPictureLook::LikeText(m_currentPicName));
}

void LV_DailyBigImg::OnPicLikeCountChanged(const PicLikeCountChangedArgs& args) {
  // An inactive view skips the change; the next SetData reads the count from the stored like data.
  if (!sceneObject()->ActiveInHierarchy() || args.picNameID != m_currentPicName) return;
  if (engine::Text* t = m_likeTex.Get()) t->set_text(LV_BigValueTool::ChangeBigValue_To_String(args.likeCount));
  if (engine::Image* i = m_likeImage.Get())
    i->set_color(DailyPictureLook::LikeColor(DataHelper::IsPicMyLike(args.picNameID)));
}

void LV_DailyBigImg::OnReadyForAnimation(bool hidden) {
  if (engine::RawImage* img = m_mainImage.Get()) img->sceneObject()->SetActive(!hidden);
  // Off in both cases, since DailyReveal::Play is what switches the effect on. The mask amount
  // below is 0 for hidden and 1 for fully open.
  Show(m_effect, false);
  if (LV_CornerRadius* c = m_uiCornerRadius.Get()) c->set_mask_amount(hidden ? 0.f : 1.f);
}

// Play reactivates the image that OnReadyForAnimation(true) switched off.
void LV_DailyBigImg::OnAnimationEnd() { m_reveal.Play(m_mainImage.Get(), m_uiCornerRadius.Get(), m_effect.Get()); }

engine::RectTransform* LV_DailyBigImg::GetPictureRectTransform() {
  engine::RawImage* img = m_mainImage.Get();
  return img ? img->sceneObject()->GetComponent<engine::RectTransform>() : nullptr;
}
// Uses the same active switch as OnReadyForAnimation and the reveal, so the last call wins.
void LV_DailyBigImg::ShowPicture() {
  if (engine::RawImage* img = m_mainImage.Get()) img->sceneObject()->SetActive(true);
}
void LV_DailyBigImg::HidePicture() {
  if (engine::RawImage* img = m_mainImage.Get()) img->sceneObject()->SetActive(false);
}
