/*
 * Pops four layers in one after another, fills a ring with the elapsed share of the countdown,
 * pulses the icon and scales the whole object away on exit. Entrance and exit share one tween, so
 * starting either ends the other. The entrance and the pulse both write the icon's scale, so the
 * pulse belongs after the entrance's onFinish. Hiding ends the pulse but leaves the entrance or
 * exit tween alone.
 */
#include "paint_ui/tools/PaintViewTool_Third.h"

#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/tween/tween_shortcuts.h"

namespace {

void SetScale(engine::RectTransform* rt, float s) {
  if (rt) rt->transform()->SetLocalScale({s, s, 1.f});
}

}  // namespace

void PaintViewTool_Third::SetButtonEnabled(bool on) {
  if (engine::Button* b = btn.Get()) b->set_interactable(on);
}

void PaintViewTool_Third::KillShowTweens() {
  if (m_seq_show.is_active()) m_seq_show.kill();
}

void PaintViewTool_Third::ResetTimer() {
  BaseGameTool::ResetTimer();
  if (engine::Image* ring = new_fillAmount.Get()) ring->set_fill_amount(0.f);
}

void PaintViewTool_Third::OnTimerUpdate(float timer, float duration) {
  if (std::fabs(duration) <= 0.001f) return;
  // The ring shows time used, not time left: 3 s of 10 s gives 0.3.
  if (engine::Image* ring = new_fillAmount.Get()) ring->set_fill_amount(timer / duration);
}

void PaintViewTool_Third::EnterAnimation(std::function<void()> onFinish) {
  KillShowTweens();
  SetButtonEnabled(false);
  // The exit leaves the whole object at scale 0, and the layers would stay invisible inside it
  // without this reset.
  transform()->SetLocalScale({1.f, 1.f, 1.f});
  // Each layer starts 0.25 s after the one before, and its shrink begins as its growth ends: for
  // bg 0.25 + 0.5 = 0.75. The last shrink ends at 1.25 + 0.2 = 1.45 s, which is kEnterDuration.
  struct Layer {
    engine::RectTransform* rt;
    float growAt, growFor, shrinkAt;
    bool linearShrink;
  } const layers[] = {{shadow.Get(), 0.f, 0.4f, 0.4f, false},
                      {bg.Get(), 0.25f, 0.5f, 0.75f, true},
                      {icon.Get(), 0.5f, 0.5f, 1.0f, false},
                      {icon_ad.Get(), 0.75f, 0.5f, 1.25f, true}};
  m_seq_show = engine::TweenManager::sequence();
  for (const Layer& l : layers) {
    // Zeroed now rather than when its tween starts, so a later layer does not show at full size
    // while it waits its turn.
    SetScale(l.rt, 0.f);
    if (!l.rt) continue;
    engine::Transform* t = l.rt->transform();
    m_seq_show.insert(
        l.growAt,
        engine::tweens::scale(t, engine::Vector3{1.3f, 1.3f, 1.f}, l.growFor).set_ease(engine::Ease::OutSine));
    engine::Tween shrink = engine::tweens::scale(t, engine::Vector3{1.f, 1.f, 1.f}, 0.2f);
    if (l.linearShrink) shrink.set_ease(engine::Ease::Linear);
    m_seq_show.insert(l.shrinkAt, shrink);
  }
  // The layers end at 1.45 s; the interval keeps that length whatever the template holds.
  m_seq_show.insert_callback(kEnterDuration, [] {});
  m_seq_show.set_ease(engine::Ease::Linear);
  engine::Handle<PaintViewTool_Third> self(this);
  // The handle covers a tool destroyed during the entrance, in which case onFinish does not run.
  // The button becomes clickable only after onFinish has returned.
  m_seq_show.on_complete([self, onFinish = std::move(onFinish)] {
    PaintViewTool_Third* tool = self.Get();
    if (!tool) return;
    if (onFinish) onFinish();
    tool->SetButtonEnabled(true);
  });
}

void PaintViewTool_Third::ExitAnimation(std::function<void()> onFinish) {
  KillShowTweens();
  SetButtonEnabled(false);
  // Only the parent's scale changes here. The layers keep their own scales until the next entrance
  // zeroes them.
  m_seq_show = engine::tweens::scale(transform(), engine::Vector3{0.f, 0.f, 1.f}, kExitDuration);
  m_seq_show.on_complete(std::move(onFinish));
}

void PaintViewTool_Third::PlayLoopAnimation() {
  // A pulse already running is ended first: two endless pulses would fight over the icon's scale.
  KillLoopAnimation();
  engine::RectTransform* rt = icon.Get();
  if (!rt) return;
  engine::Transform* t = rt->transform();
  m_seq_icon = engine::TweenManager::sequence();
  m_seq_icon.append(engine::tweens::scale(t, engine::Vector3{1.2f, 1.2f, 1.f}, 0.4f).set_ease(engine::Ease::InOutSine));
  // Starts exactly where the growth ends, so one pulse lasts 0.8 s and loops from 1 back to 1
  // without a jump.
  m_seq_icon.insert(0.4f,
                    engine::tweens::scale(t, engine::Vector3{1.f, 1.f, 1.f}, 0.4f).set_ease(engine::Ease::InOutSine));
  m_seq_icon.set_loops(-1);
  m_seq_icon.play();
}

void PaintViewTool_Third::KillLoopAnimation() {
  if (m_seq_icon.is_active()) m_seq_icon.kill();
  m_seq_icon = engine::Tween{};
}

void PaintViewTool_Third::OnBeforeHide() {
  BaseGameTool::OnBeforeHide();
  KillLoopAnimation();
}
