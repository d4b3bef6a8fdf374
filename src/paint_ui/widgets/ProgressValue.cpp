#include "paint_ui/widgets/ProgressValue.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "ui/effects/LV_FillAmount_RoundCorner.h"

std::string ProgressValue::WholePercent(float progress) {
  if (!std::isfinite(progress)) return "0";
  return std::to_string(static_cast<int>(std::floor(std::clamp(progress, 0.f, 1.f) * 100.f)));
}

void ProgressValue::SetFinishPercent(float percent) {
  // A broken progress reads as none rather than as a number of garbage digits.
  if (!std::isfinite(percent)) percent = 0.f;
  if (LV_FillAmount_RoundCorner* ring = fillAmount.Get()) ring->set_fillAmount(percent);
  if (engine::Text* label = lb_progress.Get()) label->set_text(WholePercent(percent));
}
