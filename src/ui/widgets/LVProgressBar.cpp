/*
 * Places a foreground on the line between two markers by a progress value clamped to 0..1.
 */
#include "ui/widgets/LVProgressBar.h"

#include <algorithm>

void LVProgressBar::set_value(float v) {
  if (v == m_ProgressValue) return;
  m_ProgressValue = std::clamp(v, 0.f, 1.f);
  engine::Transform* fg = foreground.Get();
  engine::Transform* a = progressStartPos.Get();
  engine::Transform* b = progressEndPos.Get();
  if (!fg || !a || !b) return;
  const engine::Vector3 s = a->position();
  // At 0.25 it sits a quarter of the way along.
  fg->SetPosition(s + (b->position() - s) * m_ProgressValue);
}
