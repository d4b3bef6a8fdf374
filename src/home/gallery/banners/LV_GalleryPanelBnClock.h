#pragma once

#include "engine/canvas/text.h"
#include "engine/core/behaviour.h"
#include "engine/core/date_time.h"
#include "engine/core/handle.h"

// A banner clock that was never finished: it marks itself active when enabled and shows nothing.
class LV_GalleryPanelBnClock : public engine::Behaviour {
 public:
  engine::Handle<engine::Text> timeText;
  engine::DateTime lastTime{};
  bool active = false;
  float timer = 0.f;

  void OnEnable() override { active = true; }
  void Update() override {}
  void UpdateBannerTime() {}
  void TimeUp() {}
};
