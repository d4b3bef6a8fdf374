#pragma once

#include "engine/core/behaviour.h"

// Shrinks its object uniformly on screens narrower than its design aspect, once, when it starts. The design size is
// a template setting (a landscape 1920 x 1080 unless the template says otherwise).
class ScreenAdaptScaler : public engine::Behaviour {
 public:
  int designWidth = 1920;
  int designHeight = 1080;

  void Start() override;
  // Screen aspect s, design aspect t: scale 1 when s > t, else s / t on all axes; then remembers the screen size.
  // A design or screen size with a side of 0 or less leaves the scale as it is, with a warning.
  void Adapt();

  int lastScreenWidth() const { return m_LastScreenWidth; }
  int lastScreenHeight() const { return m_LastScreenHeight; }

 private:
  int m_LastScreenWidth = 0;
  int m_LastScreenHeight = 0;
};

// Registers the component under its name so that templates can carry it.
void RegisterScreenAdaptScalerType();
