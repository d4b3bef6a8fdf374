/*
 * Dresses a reusable button for a tool and runs its animations. Init resets the parts that depend
 * on the tool, since the same item may have carried another one before. An offer then goes through
 * AnimationSegement0 to grow in, AnimationSegement1 to pulse, optionally CountDownSegement, and
 * AnimationSegement2 to shrink away, while MoveSegement shifts an item along the row independently
 * of these. Each segment keeps its tween in its own member and kills the ones it conflicts with
 * before starting. Completion callbacks hold handles, so they do nothing once the item is gone.
 */
#include "paint_ui/toolbar/PaintToolbarItem.h"

#include "ads_analytics/LV_AdMgr.h"
#include "content/catalogue/DataHelper.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/tween/tween_shortcuts.h"
#include "framework/GlobalData.h"
#include "framework/SpTools.h"
#include "framework/hubs/UIActionArgs.h"
#include "paint_ui/toolbar/PaintToolbar.h"

namespace {

constexpr const char* kAtlas = "ui_main";

// A template may lack some of the parts, so a null one is passed over here and in SetActiveOf.
void SetActive(engine::SceneObject* o, bool on) {
  if (o) o->SetActive(on);
}

template <class C>
void SetActiveOf(C* c, bool on) {
  if (c) c->sceneObject()->SetActive(on);
}

}  // namespace

// Looked up on first use rather than in Init, because the toolbar already asks its template for
// the width in Awake.
engine::RectTransform* PaintToolbarItem::rectTransform() {
  if (!m_rectTrans.Get()) m_rectTrans = sceneObject()->GetComponent<engine::RectTransform>();
  return m_rectTrans.Get();
}

// The handle is emptied as well, so a later is_active() reports that the segment is over.
void PaintToolbarItem::Kill(engine::Tween& t) {
  if (t.is_active()) t.kill();
  t = engine::Tween{};
}

void PaintToolbarItem::SetScale(engine::Transform* t, float s) {
  if (t) t->SetLocalScale({s, s, 1.f});
}

engine::Transform* PaintToolbarItem::BackgroundTransform() {
  return m_backGround.Get() ? m_backGround->transform() : nullptr;
}
engine::Transform* PaintToolbarItem::PictogramTransform() { return m_image.Get() ? m_image->transform() : nullptr; }
engine::Transform* PaintToolbarItem::RingTransform() { return m_mask.Get() ? m_mask->transform() : nullptr; }

// Init calls this each time the item is reused; the flag keeps a tap from being delivered once per
// reuse. Without a button the flag stays false, and the next Init tries again.
void PaintToolbarItem::HookButton() {
  if (m_buttonHooked) return;
  engine::Button* button = m_buttonTouch.Get();
  if (!button) return;
  button->on_click.Add(this, &PaintToolbarItem::OnButtonClick);
  m_buttonHooked = true;
}

// The item is named after its tool, so that scripts and tests tap a tool rather than a place in the row.
const char* PaintToolbarItem::ToolName(PaintToolbarEnum tool) {
  switch (tool) {
    case PaintToolbarEnum::setting: return "setting";
    case PaintToolbarEnum::music: return "music";
    case PaintToolbarEnum::texture: return "texture";
    case PaintToolbarEnum::tips: return "tips";
    case PaintToolbarEnum::tips_get: return "tips_get";
    case PaintToolbarEnum::bucket_get: return "bucket_get";
    case PaintToolbarEnum::zoom: return "zoom";
    case PaintToolbarEnum::none: break;
  }
  return "none";
}

void PaintToolbarItem::Init(PaintToolbar* parent, PaintToolbarEnum tool, float x, float y, int count) {
  m_parent = engine::Handle<PaintToolbar>(parent);
  m_currentEnum = tool;
  sceneObject()->SetName(ToolName(tool));
  if (engine::Image* pictogram = m_image.Get()) {
    // An item without pictograms keeps whatever its template drew rather than dividing by an empty list.
    if (!m_sprites.empty()) {
      // The modulo keeps the index inside the list when there are fewer names than tools: number 9
      // with 7 names gives index 2.
      const std::size_t index = static_cast<std::size_t>(tool) % m_sprites.size();
      pictogram->set_sprite(SpTools::GetSprite(m_sprites[index], kAtlas));
    } else {
      LOG_WARNING("PaintToolbarItem: no pictograms on the template; the tool keeps the template's picture");
    }
  }
  HookButton();
  if (engine::RectTransform* rt = rectTransform()) rt->set_anchored_position({x, y});
  // The ring belongs to the offers and stays hidden until AnimationSegement0 starts and switches
  // it on.
  SetActiveOf(m_mask.Get(), false);
  SetActiveOf(m_textImage.Get(), false);
  SetActive(m_musicMuteObj.Get(), false);
  m_canClick = true;
  switch (tool) {
    case PaintToolbarEnum::music:
      SetActive(m_flagObj.Get(), false);
      SetActiveOf(m_flag2Text.Get(), false);
      SetActive(m_musicMuteObj.Get(), GlobalData::isGameMusicMute());
      break;
    case PaintToolbarEnum::tips:
      SetActive(m_flagObj.Get(), true);
      SetActiveOf(m_flag2Text.Get(), false);
      // The count and ad state are read afresh and stored in the bar, so changes missed while no
      // tips item was in use are picked up here.
      if (PaintToolbar* bar = m_parent.Get()) {
        bar->SetItemCount(DataHelper::GetAwardHintCount());
        bar->SetHaveAD(LV_AdMgr::CanWatchVideoAD());
        ChangeItemCount(bar->itemCount(), bar->haveAD());
      }
      break;
    case PaintToolbarEnum::tips_get:
      SetActive(m_flagObj.Get(), false);
      SetActiveOf(m_flag2Text.Get(), true);
      // The count is used for this tool only; zero or less means no number to show.
      if (engine::Text* label = m_flag2Text.Get()) label->set_text(count <= 0 ? "?" : std::to_string(count));
      break;
    default:
      SetActive(m_flagObj.Get(), false);
      SetActiveOf(m_flag2Text.Get(), false);
      break;
  }
  // Offers start at zero scale so that nothing is visible between Init and the first step of the
  // entrance.
  if (tool == PaintToolbarEnum::tips_get || tool == PaintToolbarEnum::bucket_get) {
    SetScale(BackgroundTransform(), 0.f);
    SetScale(PictogramTransform(), 0.f);
    SetScale(RingTransform(), 0.f);
  }
}

// The badge has three states: a count of 3 shows "3", a count of 0 with an ad available shows the
// picture instead of text, and 0 without an ad shows "0". The picture is hidden first, so only the
// middle case leaves it on.
void PaintToolbarItem::ChangeItemCount(int count, bool haveAd) {
  if (PaintToolbar* bar = m_parent.Get()) bar->SetItemCount(count);
  SetActiveOf(m_textImage.Get(), false);
  engine::Text* label = m_text.Get();
  if (count > 0) {
    if (label) label->set_text(std::to_string(count));
  } else if (haveAd) {
    if (label) label->set_text("");
    SetActiveOf(m_textImage.Get(), true);
  } else if (label) {
    label->set_text("0");
  }
}

void PaintToolbarItem::OnMusicChange(const MusicChangedArgs& args) {
  SetActive(m_musicMuteObj.Get(), args.isGameMusicMute);
}

void PaintToolbarItem::AnimationSegement0(float delay, std::function<void()> onFinish) {
  Kill(m_seq0);
  Kill(m_seq1);
  Kill(m_seq2);
  Kill(m_seqCD);
  // Taps are still refused during the entrance, because OnButtonClick also checks m_seq0.
  m_canClick = true;
  engine::Handle<PaintToolbarItem> self(this);
  engine::Transform* bg = BackgroundTransform();
  engine::Transform* pictogram = PictogramTransform();
  engine::Transform* ring = RingTransform();
  m_seq0 = engine::TweenManager::sequence();
  m_seq0.on_start([self] {
    PaintToolbarItem* item = self.Get();
    if (!item) return;
    item->SetScale(item->BackgroundTransform(), 0.f);
    item->SetScale(item->PictogramTransform(), 0.f);
    item->SetScale(item->RingTransform(), 0.f);
    if (engine::Image* mask = item->m_mask.Get()) {
      mask->sceneObject()->SetActive(true);
      mask->set_fill_amount(1.f);
    }
  });
  auto grow = [](engine::Transform* t, float to, float seconds) {
    return engine::tweens::scale(t, engine::Vector3{to, to, 1.f}, seconds).set_ease(engine::Ease::OutSine);
  };
  if (bg) {
    m_seq0.insert(0.f, grow(bg, 1.3f, 0.4f));
    m_seq0.insert(0.4f, grow(bg, 1.f, 0.2f));
  }
  if (ring) {
    m_seq0.insert(0.25f, grow(ring, 1.3f, 0.5f));
    m_seq0.insert(0.75f, grow(ring, 1.f, 0.2f));
  }
  if (pictogram) m_seq0.insert(0.5f, grow(pictogram, 1.3f, 0.5f));
  // The segment keeps its length whatever the template lacks.
  m_seq0.insert_callback(1.f, [] {});
  m_seq0.set_ease(engine::Ease::Linear);
  m_seq0.set_delay(delay);
  // An entrance cut short must not leave the background or ring half grown.
  m_seq0.on_kill([self] {
    PaintToolbarItem* item = self.Get();
    if (!item) return;
    item->SetScale(item->BackgroundTransform(), 1.f);
    item->SetScale(item->RingTransform(), 1.f);
  });
  m_seq0.on_complete([self, onFinish = std::move(onFinish)] {
    PaintToolbarItem* item = self.Get();
    if (!item) return;
    // Cleared before the callback, so the item no longer counts as entering when the toolbar
    // starts the pulse.
    item->m_seq0 = engine::Tween{};
    if (onFinish) onFinish();
  });
}

// Each round goes from 1.3 to 1 and back in 0.8 s, ending at the scale where it began, so the
// repeat shows no jump. It never completes by itself and has to be killed.
void PaintToolbarItem::AnimationSegement1() {
  Kill(m_seq2);
  Kill(m_seq1);
  engine::Transform* pictogram = PictogramTransform();
  if (!pictogram) return;
  engine::Handle<PaintToolbarItem> self(this);
  m_seq1 = engine::TweenManager::sequence();
  m_seq1.on_start([self] {
    if (PaintToolbarItem* item = self.Get()) item->SetScale(item->PictogramTransform(), 1.3f);
  });
  m_seq1.append(engine::tweens::scale(pictogram, engine::Vector3{1.f, 1.f, 1.f}, 0.4f));
  m_seq1.append(engine::tweens::scale(pictogram, engine::Vector3{1.3f, 1.3f, 1.f}, 0.4f));
  m_seq1.set_loops(-1);
}

void PaintToolbarItem::AnimationSegement2(std::function<void()> onFinish) {
  // Killing the entrance sets the background back to 1, so this must happen before the shrinking
  // starts.
  Kill(m_seq0);
  Kill(m_seq1);
  Kill(m_seqCD);
  Kill(m_seq2);
  // Stays false after the exit too, until Init or AnimationSegement0 gives the item a new use.
  m_canClick = false;
  engine::Handle<PaintToolbarItem> self(this);
  m_seq2 = engine::TweenManager::sequence();
  if (engine::Transform* pictogram = PictogramTransform())
    m_seq2.insert(
        0.f, engine::tweens::scale(pictogram, engine::Vector3{0.f, 0.f, 1.f}, 0.25f).set_ease(engine::Ease::OutSine));
  if (engine::Transform* bg = BackgroundTransform())
    m_seq2.insert(0.25f,
                  engine::tweens::scale(bg, engine::Vector3{0.f, 0.f, 1.f}, 0.25f).set_ease(engine::Ease::OutSine));
  // Fixes the length at 0.5 s, so the toolbar gets the item back at the same moment even if a
  // layer is missing.
  m_seq2.insert_callback(0.5f, [] {});
  m_seq2.on_complete([self, onFinish = std::move(onFinish)] {
    PaintToolbarItem* item = self.Get();
    if (!item) return;
    item->m_seq2 = engine::Tween{};
    if (onFinish) onFinish();
  });
}

void PaintToolbarItem::CountDownSegement(float delay, float seconds, std::function<void()> onFinish) {
  Kill(m_seqCD);
  engine::Image* mask = m_mask.Get();
  engine::Handle<PaintToolbarItem> self(this);
  m_seqCD = engine::TweenManager::sequence();
  m_seqCD.on_start([self] {
    if (PaintToolbarItem* item = self.Get())
      if (engine::Image* ring = item->m_mask.Get()) ring->set_fill_amount(1.f);
  });
  // The ring runs down evenly: what is left of it is what is left of the time.
  if (mask) m_seqCD.insert(0.f, engine::tweens::fill_amount(mask, 0.f, seconds).set_ease(engine::Ease::Linear));
  // Holds the sequence open for the full time when there is no ring to animate.
  m_seqCD.insert_callback(seconds, [] {});
  m_seqCD.set_ease(engine::Ease::Linear);
  m_seqCD.set_delay(delay);
  m_seqCD.on_complete([self, onFinish = std::move(onFinish)] {
    PaintToolbarItem* item = self.Get();
    if (!item) return;
    // The callback closes the offer, and AnimationSegement2 then kills m_seqCD. Emptying it first
    // keeps that from killing the sequence that is just completing.
    item->m_seqCD = engine::Tween{};
    if (onFinish) onFinish();
  });
}

void PaintToolbarItem::MoveSegement(float delay, float x, float y, float seconds) {
  // The old move lands on its target as it is killed, so this has to come before the new tween is
  // created; the new move then starts from there.
  Kill(m_seqMove);
  engine::RectTransform* rt = rectTransform();
  if (!rt) return;
  engine::Handle<engine::RectTransform> target(rt);
  m_seqMove = engine::tweens::anchor_pos(rt, engine::Vector2{x, y}, seconds).set_ease(engine::Ease::OutSine);
  m_seqMove.set_delay(delay);
  // Cut short, the item still lands where the row wants it.
  m_seqMove.on_kill([target, x, y] {
    if (engine::RectTransform* r = target.Get()) r->set_anchored_position({x, y});
  });
}

// The tool is read at the moment of the tap, so a reused item reports its present tool. Taps
// during the entrance or exit are ignored.
void PaintToolbarItem::OnButtonClick() {
  if (m_seq0.is_active() || m_seq2.is_active() || !m_canClick) return;
  if (onToolbarItemClicked) onToolbarItemClicked(m_currentEnum);
  Kill(m_seqCD);
}

// Scales are written after the kills, since a running tween would overwrite them; a pulse may have
// stopped anywhere between 1 and 1.3.
void PaintToolbarItem::ResetTweens() {
  OnDisable();
  Kill(m_seq1);
  SetScale(BackgroundTransform(), 1.f);
  SetScale(PictogramTransform(), 1.f);
  SetScale(RingTransform(), 1.f);
}

// Killing the move puts the item on its target, so it is in place when shown again. The pulse is
// not ended here; ResetTweens and OnDestroy do that themselves.
void PaintToolbarItem::OnDisable() {
  Kill(m_seq0);
  Kill(m_seq2);
  Kill(m_seqCD);
  Kill(m_seqMove);
}

void PaintToolbarItem::OnDestroy() {
  OnDisable();
  Kill(m_seq1);
  // The button holds a raw pointer to this item, so the listener must be removed before the item
  // goes.
  if (m_buttonHooked)
    if (engine::Button* button = m_buttonTouch.Get()) button->on_click.Remove(this, &PaintToolbarItem::OnButtonClick);
  m_buttonHooked = false;
}
