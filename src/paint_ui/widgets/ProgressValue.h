#pragma once

#include <string>

#include "engine/canvas/text.h"
#include "engine/core/behaviour.h"
#include "engine/core/handle.h"

class LV_FillAmount_RoundCorner;

// The percentage painted of the legacy screens: a ring and the whole percent beside it, without a sign.
class ProgressValue : public engine::Behaviour {
 public:
  engine::Handle<engine::Text> lb_progress;
  engine::Handle<LV_FillAmount_RoundCorner> fillAmount;

  void SetFinishPercent(float percent);

  // What the label shows for a progress: floor(progress x 100), held to 0..100; a broken progress reads as none.
  static std::string WholePercent(float progress);
};
