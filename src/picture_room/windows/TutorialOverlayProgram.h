#pragma once

#include <cmath>

#include "engine/render/color.h"

// "Brimvale/UI/TutorialHoles": the room tutorial's dark overlay with two clear holes, drawn on a full-screen image
// of the root canvas, which covers the whole target: a pixel's place on the canvas follows from its place on the
// target (px, py in 0..1 from the bottom left), whatever the image's sprite. Properties (the ones TutorialMgr writes,
// in root-canvas units, origin at the canvas centre):
//   "_ClipParams"  = (centre x, centre y, radius, 0)        the circle
//   "_ClipParams2" = (centre x, centre y, width, height)    the rectangle
//   "_CanvasSize"  = (width, height, 0, 0)                   the canvas size in the same units
// A hole whose first component is TutorialMgr::kOff (or whose size is not positive) is off.
// With the canvas point p = ((px - 0.5) * width, (py - 0.5) * height):
//   alpha = 0        when |p - circle centre| < radius, or |p.x - rect x| < w / 2 and |p.y - rect y| < h / 2
//   alpha = base.a   elsewhere (base = texture x vertex colour x "_Color")
namespace tutorial_overlay {

inline constexpr const char* kProgram = "Brimvale/UI/TutorialHoles";
inline constexpr float kOffBelow = -9000.f;  // TutorialMgr::kOff is -9999

inline bool InsideCircle(float x, float y, float cx, float cy, float radius) {
  if (cx <= kOffBelow || !(radius > 0)) return false;
  const float dx = x - cx, dy = y - cy;
  return dx * dx + dy * dy < radius * radius;
}

inline bool InsideRect(float x, float y, float cx, float cy, float w, float h) {
  if (cx <= kOffBelow || !(w > 0) || !(h > 0)) return false;
  return std::fabs(x - cx) < w * 0.5f && std::fabs(y - cy) < h * 0.5f;
}

// The overlay's colour at target place (px, py) over a canvas of width x height.
inline engine::Color HolesAt(const engine::Color& base, float px, float py, float width, float height,
                             const engine::Color& circle, const engine::Color& rect) {
  const float x = (px - 0.5f) * width, y = (py - 0.5f) * height;
  const bool clear =
      InsideCircle(x, y, circle.r, circle.g, circle.b) || InsideRect(x, y, rect.r, rect.g, rect.b, rect.a);
  return clear ? engine::Color{base.r, base.g, base.b, 0.f} : base;
}

}  // namespace tutorial_overlay

// Registers the program; a second call changes nothing.
void RegisterTutorialOverlayProgram();
