#include "ui/widgets/LV_CustomProgressBar.h"

#include <cmath>
#include <string>

#include "engine/core/scene_object.h"

void LV_CustomProgressBar::SetProgress(float progress) {
  m_progress = progress;
  // The product in single precision, as the bar shows it: 0.999 reads 99%, never a rounded-up 100%.
  const float percent = progress * 100.f;
  if (engine::Text* t = lb_percent.Get()) t->set_text(std::to_string(static_cast<int>(std::floor(percent))) + "%");
  engine::RectTransform* m = mask.Get();
  engine::Image* front = bar_front.Get();
  if (!m || !front) return;
  auto* frontRect = front->sceneObject()->GetComponent<engine::RectTransform>();
  if (!frontRect) return;
  m->set_size_with_current_anchors(engine::Axis::Horizontal, frontRect->rect().width * progress);
}
