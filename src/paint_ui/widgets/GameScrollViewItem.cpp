/*
 * Drives one colour swatch: its progress ring, its tap, its selection effect and its removal. A
 * tap turns the label's text into a group number and raises an event with it, so the label is the
 * source of the swatch's identity. Selection effects go through SetScale, which works from the
 * size stored in Awake, so Awake must run before scaling. The removal tween works on the swatch's
 * own transform and ends by destroying the object.
 */
#include "paint_ui/widgets/GameScrollViewItem.h"

#include <charconv>
#include <string>

#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/core/destroy.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/tween/tween_shortcuts.h"
#include "framework/hubs/UIAction.h"
#include "ui/effects/LV_FillAmount_RoundCorner.h"

namespace {

// A scale tween from a given start, applied through the swatch's own SetScale on every step.
engine::Tween ScaleTween(GameScrollViewItem* item, float from, float to, float duration) {
  // Each step goes through a handle, so a swatch destroyed in mid-tween is skipped.
  engine::Handle<GameScrollViewItem> h(item);
  return engine::TweenManager::from_to<float>([from] { return from; },
                                              [h](const float& s) {
                                                if (GameScrollViewItem* i = h.Get()) i->SetScale(s);
                                              },
                                              from, to, duration)
      .set_target(engine::tweens::TargetOf(item));
}

}  // namespace

void GameScrollViewItem::Awake() {
  // SetScale multiplies this stored size rather than the current one, so repeated scaling does not
  // compound.
  if (engine::RectTransform* rect = GetRectTransform()) _originSize = rect->size_delta();
}

void GameScrollViewItem::OnDestroy() {
  if (_seq.is_active()) _seq.kill();
}

engine::RectTransform* GameScrollViewItem::GetRectTransform() {
  if (!_rectTransform) _rectTransform = sceneObject()->GetComponent<engine::RectTransform>();
  return _rectTransform.Get();
}

LV_FillAmount_RoundCorner* GameScrollViewItem::Ring() {
  // Looked up on first use and kept. While nothing is found, the next call tries again.
  if (!m_uiFillAmount_RoundCorner)
    if (engine::Image* image = _progressImg.Get())
      m_uiFillAmount_RoundCorner = image->sceneObject()->GetComponent<LV_FillAmount_RoundCorner>();
  return m_uiFillAmount_RoundCorner.Get();
}

float GameScrollViewItem::ProgressFillAmount() {
  const LV_FillAmount_RoundCorner* ring = Ring();
  return ring ? ring->fillAmount() : 0.f;
}

void GameScrollViewItem::SetProgressFillAmount(float value) {
  LV_FillAmount_RoundCorner* ring = Ring();
  if (!ring) return;
  // Values from 0.98 up to but not including 0.998 are shown as 0.98: 0.99 becomes 0.98, while
  // 0.97 and 0.998 pass unchanged.
  ring->set_fillAmount(value >= kAlmostFullShown && value < kFinishedFrom ? kAlmostFullShown : value);
}

void GameScrollViewItem::RegisterBtnEvent() {
  engine::Button* button = btn.Get();
  if (!button) return;
  engine::Handle<GameScrollViewItem> self(this);
  // Each call adds another listener, so call this once per swatch or one tap raises the event
  // several times.
  button->on_click.Add([self] {
    if (GameScrollViewItem* item = self.Get()) item->OnClickItem();
  });
}

void GameScrollViewItem::OnClickItem() {
  if (!UIAction::onClickColorBlock_Orgin.HasHandlers()) return;
  const engine::Text* label = _text.Get();
  const std::string number = label ? label->text() : std::string();
  int group = 0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), group);
  // The whole text must be a number: "12" gives group 12, while "12a", " 12" and an empty or
  // absent label are dropped with the warning.
  if (error != std::errc() || end != number.data() + number.size()) {
    LOG_WARNING("GameScrollViewItem: the swatch's number '" + number + "' is not a group; the tap is dropped");
    return;
  }
  RaiseEvent(UIAction::onClickColorBlock_Orgin, [group](ClickColorBlock_OrginArgs& a) {
    a.groudId = group;
    a.triggerType = ClickColorBlockArgs::TriggerType::Manual;
    a.isRefreshItemPos = false;
    a.isInit = false;
  });
}

void GameScrollViewItem::SetScale(float s) {
  // The rect's size and the inner node's scale change together: at 1.2 a 100 by 100 rect becomes
  // 120 by 120 and the node is scaled to 1.2.
  if (engine::RectTransform* rect = GetRectTransform()) rect->set_size_delta(_originSize * s);
  if (engine::RectTransform* node = scaleNode.Get()) node->transform()->SetLocalScale({s, s, 1.f});
}

void GameScrollViewItem::PlayEffect(EffectType type) {
  // Two effects at once would both write the scale on every step.
  if (_seq.is_active()) _seq.kill();
  _isEffect = true;
  const engine::RectTransform* node = scaleNode.Get();
  // Starting from the scale shown now lets a reversed effect continue smoothly: a growth
  // interrupted at 1.1 shrinks from 1.1 rather than from the full target.
  const float current = node ? node->transform()->localScale().x : 1.f;
  engine::Tween s = engine::TweenManager::sequence();
  s.set_target(engine::tweens::TargetOf(this));
  if (type == EffectType::Shrink) {
    s.insert(0.f, ScaleTween(this, current, 1.f, _effectTime));
  } else {
    // With the defaults the swatch grows to 1.25 in 0.3 s and settles at 1.2 in another 0.1 s.
    const float peak = _targetScale + kAmplifyOvershoot;
    s.insert(0.f, ScaleTween(this, current, peak, _effectTime));
    s.insert(_effectTime, ScaleTween(this, peak, _targetScale, kSettleTime));
  }
  engine::Handle<GameScrollViewItem> self(this);
  // Clears the flag behind IsEffect, which therefore stays true through the settling step.
  s.on_complete([self] {
    if (GameScrollViewItem* item = self.Get()) item->StopEffect();
  });
  _seq = s;
}

void GameScrollViewItem::PlayHideTween() {
  engine::Transform* t = transform();
  // Kept out of _seq, so a later PlayEffect does not end the removal.
  engine::Tween s = engine::TweenManager::sequence();
  s.set_target(engine::tweens::TargetOf(this));
  s.insert(0.f, engine::tweens::local_move_y(t, kHideRiseTo, kHideTime));
  s.insert(0.f, engine::tweens::scale(t, kHideScale, kHideTime));
  engine::Handle<engine::SceneObject> object(sceneObject());
  s.on_complete([object] {
    if (engine::SceneObject* o = object.Get()) {
      o->SetActive(false);
      // The whole object goes, not just this component, so callers must not hold a raw pointer to
      // the swatch beyond the 0.5 s tween.
      engine::Destroy(o);
    }
  });
}
