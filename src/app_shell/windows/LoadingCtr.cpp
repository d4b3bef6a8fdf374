/*
 * Turns a progress share into a fill amount and a cursor position, both measured from the left
 * edge that Reset computes.
 */
#include "app_shell/windows/LoadingCtr.h"

#include <algorithm>

void LoadingCtr::Start() {
  if (engine::ParticleSystem* head = m_particleHeadImg.Get()) head->Play();
  if (engine::ParticleSystem* cursor = m_perticleCursor.Get()) cursor->Play();
  Reset();
}

void LoadingCtr::Reset() {
  const engine::RectTransform* bar = m_percetnRect.Get();
  // The anchored x is the bar's centre, so half the width is taken off: centre 0 and width 467
  // give -233.5, and SetPercent(0.5) then puts the cursor at 0.
  m_begingPosX = (bar ? bar->anchored_position().x : 0.f) - static_cast<float>(percentWidth) / 2.f;
  MoveCursorTo(m_begingPosX);
  if (engine::Image* fill = m_percent.Get()) fill->set_fill_amount(0.f);
}

void LoadingCtr::SetPercent(float per) {
  per = std::clamp(per, 0.f, 1.f);
  if (engine::Image* fill = m_percent.Get()) fill->set_fill_amount(per);
  MoveCursorTo(m_begingPosX + per * static_cast<float>(percentWidth));
}

void LoadingCtr::MoveCursorTo(float x) {
  engine::Transform* cursor = m_cursorRect.Get();
  if (!cursor) return;
  const engine::Vector3 at = cursor->localPosition();
  cursor->SetLocalPosition({x, at.y, 0.f});
}
