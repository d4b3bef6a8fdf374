#pragma once

#include "engine/core/vector.h"

// Where the detail panel puts its picture: the space between the top padding and the button bar (with 200 to
// spare), a square at most 180 narrower than the panel, a wallpaper half as wide as it is tall.
struct DetailLayout {
  static constexpr float kPaddingTop = 200.f;
  static constexpr float kNotchHeight = 88.f;
  static constexpr float kBarSpare = 200.f;
  static constexpr float kSideSpare = 180.f;

  engine::Vector2 size;
  engine::Vector2 position;

  static float PaddingTop(bool notched) { return kPaddingTop + (notched ? kNotchHeight : 0.f); }
  static DetailLayout Compute(float panelWidth, float panelHeight, float barHeight, bool notched, bool wallpaper);
};
