/*
 * Forwards button clicks to the owner and counts elapsed time up to a duration, reporting each
 * step through OnTimerUpdate.
 */
#include "paint_ui/tools/BaseGameTool.h"

#include "engine/core/time.h"

void BaseGameTool::OnInit() {
  LV_AUIComponent::OnInit();
  if (engine::Button* b = btn.Get()) {
    engine::Handle<BaseGameTool> self(this);
    b->on_click.Add([self] {
      if (BaseGameTool* t = self.Get()) t->OnBtnClick();
    });
  }
}

void BaseGameTool::OnBtnClick() {
  if (btnHandler) btnHandler();
}

// With no animation of its own, the base finishes at once, so callers waiting for onFinish still
// proceed.
void BaseGameTool::EnterAnimation(std::function<void()> onFinish) {
  if (onFinish) onFinish();
}

void BaseGameTool::ExitAnimation(std::function<void()> onFinish) {
  if (onFinish) onFinish();
}

void BaseGameTool::StartTimer(float duration) {
  m_duration = duration;
  StartTimer();
}

void BaseGameTool::StartTimer() {
  // A running countdown is not restarted, though StartTimer(float) has already changed its
  // duration.
  if (m_isTimer) return;
  m_isTimer = true;
  m_timer = 0.f;
}

void BaseGameTool::CloseTimer() {
  m_isTimer = false;
  m_timer = 0.f;
}

void BaseGameTool::Update() { TickTimer(static_cast<float>(engine::Time::Delta())); }

void BaseGameTool::TickTimer(float delta) {
  if (!m_isTimer) return;
  m_timer += delta;
  if (m_timer >= m_duration) {
    m_timer = m_duration;
    OnTimerUpdate(m_duration, m_duration);
    // Stopped before the handler runs, so the handler can start a new countdown.
    CloseTimer();
    if (timeEndHandler) timeEndHandler();
    return;
  }
  OnTimerUpdate(m_timer, m_duration);
}
