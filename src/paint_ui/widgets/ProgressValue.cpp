#include "paint_ui/widgets/ProgressValue.h"

#include <cmath>
#include <string>

#include "ui/effects/LV_FillAmount_RoundCorner.h"

void ProgressValue::SetFinishPercent(float percent) {
  // A broken progress reads as none rather than as a number of garbage digits.
  if (!std::isfinite(percent)) percent = 0.f;
  if (LV_FillAmount_RoundCorner* ring = fillAmount.Get()) ring->set_fillAmount(percent);
  if (engine::Text* label = lb_progress.Get())
    label->set_text(std::to_string(static_cast<long long>(std::floor(percent * 100.f))));
}
