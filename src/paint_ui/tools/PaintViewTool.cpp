/*
 * Moves a timed offer tab in and out along x, narrows its mask as the countdown runs and pulses
 * its icon. The mask's width is read once in OnInit, and both ResetTimer and OnTimerUpdate compute
 * from that stored value, so OnInit has to come first. Entrance and exit share one slide tween,
 * and each ends the other's before starting. The icon pulse has a tween of its own, which is ended
 * on hide and on destroy.
 */
#include "paint_ui/tools/PaintViewTool.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/tween/tween_shortcuts.h"

void PaintViewTool::OnInit() {
  BaseGameTool::OnInit();
  if (engine::RectTransform* m = mask.Get()) m_originWidth_mask = m->size().x;
}

void PaintViewTool::SetButtonEnabled(bool on) {
  if (engine::Button* b = btn.Get()) b->set_interactable(on);
}

void PaintViewTool::SetMaskWidth(float width) {
  if (engine::RectTransform* m = mask.Get()) m->set_size_with_current_anchors(engine::Axis::Horizontal, width);
}

float PaintViewTool::OwnWidth() {
  engine::RectTransform* rt = rectTransform();
  return rt ? rt->size().x : 0.f;
}

void PaintViewTool::ResetTimer() {
  BaseGameTool::ResetTimer();
  SetMaskWidth(m_originWidth_mask);
}

void PaintViewTool::OnTimerUpdate(float timer, float duration) {
  // A duration of about zero would make the division below meaningless, so the mask keeps its
  // present width.
  if (std::fabs(duration) <= 0.001f) return;
  const float t = timer / duration;
  if (t >= 1.f) {
    SetMaskWidth(0.f);
    return;
  }
  // The width runs linearly from the template width to kMaskEndWidth. With a template width of
  // 250, half the time gives 250 + 0.5 * (50 - 250) = 150. At the end the branch above drops it
  // from about 50 straight to 0.
  SetMaskWidth(m_originWidth_mask + std::clamp(t, 0.f, 1.f) * (kMaskEndWidth - m_originWidth_mask));
}

void PaintViewTool::EnterAnimation(std::function<void()> onFinish) {
  if (m_seq_slide.is_active()) m_seq_slide.kill();
  SetButtonEnabled(false);
  engine::RectTransform* rt = rectTransform();
  if (engine::RectTransform* i = icon.Get()) i->transform()->SetLocalScale({0.f, 0.f, 1.f});
  m_seq_slide = engine::TweenManager::sequence();
  if (rt) {
    engine::Vector2 p = rt->anchored_position();
    // The tab starts one own width to the left, overshoots to 0 by 0.2 s and settles back at
    // kRestX by 0.3 s, while the icon grows from 0.2 s to 0.4 s.
    p.x = -OwnWidth();
    rt->set_anchored_position(p);
    m_seq_slide.insert(0.f, engine::tweens::anchor_pos_x(rt, 0.f, 0.2f));
    m_seq_slide.insert(0.2f, engine::tweens::anchor_pos_x(rt, kRestX, 0.1f));
  }
  if (engine::RectTransform* i = icon.Get())
    m_seq_slide.insert(0.2f, engine::tweens::scale(i->transform(), engine::Vector3{1.f, 1.f, 1.f}, 0.2f));
  // An empty callback holds the sequence at 0.4 s even if the rect or the icon is absent.
  m_seq_slide.insert_callback(0.4f, [] {});
  engine::Handle<PaintViewTool> self(this);
  // If the tool is gone by then, onFinish is dropped too. The button is enabled after onFinish, so
  // a disabled state set inside onFinish does not last.
  m_seq_slide.on_complete([self, onFinish = std::move(onFinish)] {
    PaintViewTool* tool = self.Get();
    if (!tool) return;
    if (onFinish) onFinish();
    tool->SetButtonEnabled(true);
  });
}

void PaintViewTool::ExitAnimation(std::function<void()> onFinish) {
  if (m_seq_slide.is_active()) m_seq_slide.kill();
  SetButtonEnabled(false);
  m_seq_slide = engine::TweenManager::sequence();
  if (engine::RectTransform* rt = rectTransform()) {
    // The entrance in reverse: first out to 0, then off to the left. The button stays disabled
    // until a later entrance completes.
    m_seq_slide.insert(0.f, engine::tweens::anchor_pos_x(rt, 0.f, 0.1f));
    m_seq_slide.insert(0.1f, engine::tweens::anchor_pos_x(rt, -OwnWidth(), 0.2f));
  }
  m_seq_slide.insert_callback(0.3f, [] {});
  m_seq_slide.on_complete(std::move(onFinish));
}

void PaintViewTool::PlayLoopAnimation() {
  // The pulse it replaces is ended first: two endless pulses would fight over the icon's scale.
  KillLoopAnimation();
  engine::RectTransform* rt = icon.Get();
  if (!rt) return;
  engine::Transform* t = rt->transform();
  m_seq_icon = engine::TweenManager::sequence();
  m_seq_icon.append(engine::tweens::scale(t, engine::Vector3{1.2f, 1.2f, 1.f}, 0.4f).set_ease(engine::Ease::InOutSine));
  m_seq_icon.append(engine::tweens::scale(t, engine::Vector3{1.f, 1.f, 1.f}, 0.4f).set_ease(engine::Ease::InOutSine));
  m_seq_icon.set_loops(-1);
}

void PaintViewTool::KillLoopAnimation() {
  if (m_seq_icon.is_active()) m_seq_icon.kill();
  m_seq_icon = engine::Tween{};
}

void PaintViewTool::OnBeforeHide() {
  BaseGameTool::OnBeforeHide();
  KillLoopAnimation();
}

void PaintViewTool::OnDestroy() {
  KillLoopAnimation();
  if (m_seq_slide.is_active()) m_seq_slide.kill();
  BaseGameTool::OnDestroy();
}
