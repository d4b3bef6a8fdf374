/*
 * Drives one colour swatch through its states: filling, selected, finished and closed. Init must
 * run before InitData, because it finds the components and hides the finished look that InitData
 * may then switch on. Painting progress arrives through RefreshFillAmount, which moves the ring
 * but leaves the switch to the finished look to PlayFinishAnimation. The select, finish and close
 * animations share m_seq and m_isPlayingAnimation, so starting one ends the one before it, and
 * taps are refused until it is over.
 */
#include "paint_ui/strip/BlockItem.h"

#include <string>
#include <utility>

#include "engine/core/destroy.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/tween/tween_shortcuts.h"
#include "framework/GameUtil.h"
#include "framework/SpTools.h"
#include "ui/effects/LV_FillAmount_RoundCorner.h"
#include "ui/widgets/FrameAnimationPlayer.h"

namespace {

constexpr int kFinishFrames = 6;  // "BlockFinish_0".."BlockFinish_5" in the atlas; the last is the finished look

void SetActive(engine::Image* img, bool on) {
  if (img) img->sceneObject()->SetActive(on);
}

void SetAlpha(engine::Graphic* g, float a) {
  if (!g) return;
  engine::Color c = g->color();
  c.a = a;
  g->set_color(c);
}

void SetScale(engine::RectTransform* rt, float s) {
  if (rt) rt->transform()->SetLocalScale({s, s, 1.f});
}

}  // namespace

// With the constants as set, 0.5 stays 0.5 and 0.98 is drawn as 0.97, while 1 closes the ring.
float BlockItem::RingAmountOf(float progress) {
  if (progress >= kRingHold && progress < kFinished) return kRingHold;
  return progress;
}

// Weighs the channels by perceived brightness: yellow (1, 1, 0) gives 0.886 and a black number,
// blue (0, 0, 1) gives 0.114 and a white one.
engine::Color BlockItem::NumberColourOf(const engine::Color& c) {
  const float luma = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
  return luma > 0.5f ? engine::Color{0, 0, 0, 1} : engine::Color{1, 1, 1, 1};
}

// Reads the swatch's own active flag, so a hidden parent does not make it count as hidden.
bool BlockItem::isShow() const { return sceneObject()->ActiveSelf(); }

// Uses the live scales, so the size grows during a select tween: a 100 wide swatch with adjust
// scale 0.9 and select scale 1.2 measures 108. The root's own scale is not included, so the close
// animation does not change it.
engine::Vector2 BlockItem::size() const {
  const float s = scaleNode.Get() ? scaleNode->transform()->localScale().x : 1.f;
  const float a = adjustNode.Get() ? adjustNode->transform()->localScale().x : 1.f;
  return {m_originSize.x * s * a, m_originSize.y * s * a};
}

engine::Vector2 BlockItem::pivot() const {
  const engine::RectTransform* rt = m_rect.Get();
  return rt ? rt->pivot() : engine::Vector2{0.5f, 0.5f};
}

// m_progress keeps the raw value, which isFinish tests; the hold rule affects just what the ring
// shows.
void BlockItem::set_progress(float p) {
  m_progress = p;
  if (engine::Image* ring = img_progress.Get()) ring->set_fill_amount(ringAmount());
  if (LV_FillAmount_RoundCorner* fill = m_uiFillAmount.Get()) fill->SetAmount(0.f, ringAmount());
}

float BlockItem::ringAmount() const { return RingAmountOf(m_progress); }

void BlockItem::set_groupId(int id) {
  m_groupId = id;
  if (engine::Text* label = lb_index.Get()) label->set_text(std::to_string(id));
}

void BlockItem::Init() {
  m_rect = sceneObject()->GetComponent<engine::RectTransform>();
  if (engine::RectTransform* rt = m_rect.Get()) m_originSize = rt->size();
  if (engine::Image* ring = img_progress.Get())
    m_uiFillAmount = ring->sceneObject()->GetComponent<LV_FillAmount_RoundCorner>();
  if (engine::Image* finish = img_finish.Get()) {
    m_animationPlayer = finish->sceneObject()->GetComponent<FrameAnimationPlayer>();
    // Frames already set on the player are kept. Sprites that are not found are left out, so the
    // last one loaded serves as the finished look.
    if (FrameAnimationPlayer* player = m_animationPlayer.Get(); player && player->imgFrames.empty()) {
      for (int i = 0; i < kFinishFrames; ++i)
        if (auto sprite = SpTools::GetSprite("BlockFinish_" + std::to_string(i), "ui_main"))
          player->imgFrames.push_back(std::move(sprite));
    }
  }
  // Each call adds another listener, so Init should run once per swatch.
  if (engine::Button* b = button.Get()) {
    engine::Handle<BlockItem> self(this);
    b->on_click.Add([self] {
      if (BlockItem* item = self.Get()) item->__OnBtnClick();
    });
  }
  m_isSelected = false;
  m_isPlayingAnimation = false;
  SetActive(img_finish.Get(), false);
  SetActive(img_border.Get(), false);
  SetActive(img_selectedBg.Get(), false);
  const float p = GameUtil::GetProportion_DesignSizeAndCanvasSize(1080.f);
  SetScale(adjustNode.Get(), p);
}

// A null group leaves the swatch as it was. A colour that is already finished gets its final look
// at once, without the animation.
void BlockItem::InitData(const RuntimeRoomGroupPtr& group) {
  if (!group) return;
  m_roomGroup = group;
  set_groupId(group->groupID);
  for (engine::Image* img : {img_finish.Get(), img_border.Get(), img_item.Get()})
    if (img) img->set_color(group->color);
  if (engine::Text* label = lb_index.Get()) label->set_color(NumberColourOf(group->color));
  SetActive(img_item.Get(), true);
  RefreshFillAmount();
  if (isFinish()) __SetFinishStatus();
}

void BlockItem::RefreshFillAmount() {
  if (!m_roomGroup) return;
  const std::size_t all = m_roomGroup->allRooms.size();
  // A colour without rooms counts as finished, which also avoids dividing by zero. With 49 of 50
  // rooms painted, progress is 0.98 and the ring shows 0.97.
  set_progress(all == 0 ? 1.f : static_cast<float>(m_roomGroup->paintedRooms.size()) / static_cast<float>(all));
}

void BlockItem::SetSelect() {
  m_isSelected = true;
  SetActive(img_selectedBg.Get(), true);
}

void BlockItem::SetUnSelect() {
  m_isSelected = false;
  SetActive(img_selectedBg.Get(), false);
}

// Clears the flag by hand, because the completion callback that normally does so belongs to the
// sequence being dropped.
void BlockItem::KillSeq() {
  if (m_seq.is_active()) m_seq.kill();
  m_seq = engine::Tween{};
  m_isPlayingAnimation = false;
}

void BlockItem::PlaySelectAnimation(bool isSelected, std::function<void()> onUpdate) {
  KillSeq();
  engine::RectTransform* node = scaleNode.Get();
  // The selection state changes even when there is no node to scale.
  if (isSelected) SetSelect();
  else SetUnSelect();
  if (!node) return;
  m_isPlayingAnimation = true;
  engine::Transform* t = node->transform();
  m_seq = engine::TweenManager::sequence();
  if (isSelected) {
    // Overshoots to 1.25 in 0.3 s and settles at 1.2 by 0.4 s. onUpdate runs on the steps so the
    // owner can make room for the changing size.
    m_seq.append(engine::tweens::scale(t, engine::Vector3{1.25f, 1.25f, 1.f}, 0.3f).on_update(onUpdate));
    m_seq.insert(0.3f, engine::tweens::scale(t, engine::Vector3{1.2f, 1.2f, 1.f}, 0.1f).on_update(onUpdate));
  } else {
    m_seq.append(engine::tweens::scale(t, engine::Vector3{1.f, 1.f, 1.f}, 0.3f).on_update(onUpdate));
  }
  engine::Handle<BlockItem> self(this);
  m_seq.on_complete([self] {
    if (BlockItem* item = self.Get()) item->m_isPlayingAnimation = false;
  });
}

// Fades the disc and number out until 0.1 s, then plays the frames while the border goes from
// transparent white to the group's colour by 0.5 s.
void BlockItem::PlayFinishAnimation(std::function<void()> onFinish) {
  KillSeq();
  m_isPlayingAnimation = true;
  SetActive(img_progress.Get(), false);
  SetActive(img_selectedBg.Get(), false);
  SetActive(img_finish.Get(), true);
  SetActive(img_border.Get(), true);
  engine::Color disc = m_roomGroup ? m_roomGroup->color : engine::Color{1, 1, 1, 1};
  if (engine::Image* border = img_border.Get()) border->set_color(engine::Color{1, 1, 1, 0});
  m_seq = engine::TweenManager::sequence();
  for (engine::Graphic* g :
       {static_cast<engine::Graphic*>(img_progress.Get()), static_cast<engine::Graphic*>(img_item.Get()),
        static_cast<engine::Graphic*>(lb_index.Get())})
    if (g) m_seq.insert(0.f, engine::tweens::fade(g, 0.f, 0.1f));
  engine::Handle<BlockItem> self(this);
  m_seq.insert_callback(0.1f, [self] {
    BlockItem* item = self.Get();
    if (item && item->m_animationPlayer.Get()) item->m_animationPlayer->Play(0);
  });
  if (engine::Image* border = img_border.Get()) {
    disc.a = 1.f;
    m_seq.insert(0.1f, engine::tweens::color(border, disc, 0.4f));
  }
  // Holds the sequence to 0.5 s even when there is no border tween to fill that time.
  m_seq.insert_callback(0.5f, [] {});
  m_seq.on_complete([self, onFinish = std::move(onFinish)] {
    BlockItem* item = self.Get();
    if (!item) return;
    if (item->m_animationPlayer.Get()) item->m_animationPlayer->Stop(false);
    // Undoes the fade, so ring and disc are opaque if they are activated again; __SetFinishStatus
    // hides them now.
    SetAlpha(item->img_progress.Get(), 1.f);
    SetAlpha(item->img_item.Get(), 1.f);
    item->__SetFinishStatus();
    // Cleared before onFinish, so the callback finds the swatch free and may start another
    // animation without having its flag overwritten here.
    item->m_isPlayingAnimation = false;
    if (onFinish) onFinish();
  });
}

void BlockItem::PlayCloseAnimation(std::function<void()> onFinish) {
  KillSeq();
  m_isPlayingAnimation = true;
  m_seq = engine::tweens::scale(transform(), engine::Vector3{0.f, 0.f, 1.f}, 0.25f);
  engine::Handle<BlockItem> self(this);
  m_seq.on_complete([self, onFinish = std::move(onFinish)] {
    BlockItem* item = self.Get();
    if (!item) return;
    // Restored before hiding, otherwise a later Show would bring back a swatch of zero size.
    item->transform()->SetLocalScale({1.f, 1.f, 1.f});
    item->Hide();
    item->m_isPlayingAnimation = false;
    if (onFinish) onFinish();
  });
}

// Shared by InitData and the end of the finish animation, so both routes give the same picture:
// the last frame and border shown, and ring, disc and selection hidden.
void BlockItem::__SetFinishStatus() {
  if (FrameAnimationPlayer* player = m_animationPlayer.Get(); player && !player->imgFrames.empty())
    if (engine::Image* finish = img_finish.Get()) finish->set_sprite(player->imgFrames.back());
  SetActive(img_selectedBg.Get(), false);
  SetActive(img_progress.Get(), false);
  SetActive(img_item.Get(), false);
  SetActive(img_finish.Get(), true);
  SetActive(img_border.Get(), true);
}

void BlockItem::__OnBtnClick() {
  if (!isCanClickBtn()) return;
  if (btnHandler) btnHandler(*this);
}

void BlockItem::Release() {
  KillSeq();
  // Leaves the parent before the destroy is requested, so the strip's content no longer holds it
  // whenever the object actually goes.
  transform()->SetParent(nullptr, engine::Keep::Local);
  engine::Destroy(sceneObject());
}

void BlockItem::Show() { sceneObject()->SetActive(true); }

void BlockItem::Hide() { sceneObject()->SetActive(false); }
