/*
 * Sets a rectangle's offsets once, in Awake, when the screen is 1125x2436 or 2436x1125, scaling
 * pixel margins by the canvas scaler's reference height. Without a canvas, rectangle or scaler
 * nothing changes.
 */
#include "ui/widgets/AutoSetAnchorPosForIphonex.h"

#include "engine/canvas/canvas_scaler.h"
#include "engine/canvas/rect_transform.h"
#include "engine/core/scene_object.h"
#include "engine/render/render_target.h"

bool AutoSetAnchorPosForIphonex::Apply(engine::RectTransform& r, float h, int w, int sh) {
  if (w == 1125 && sh == 2436) {
    // 132 of 2436 pixels, in canvas units: a reference height of 1218 gives 66 at top and bottom.
    const float inset = h * 132.f / 2436.f;
    r.set_offset_min({0.f, inset});
    r.set_offset_max({0.f, -inset});
    return true;
  }
  if (w == 2436 && sh == 1125) {
    // A reference height of 1125 gives 132 at each side and 63 at the bottom.
    const float side = h / 1125.f * 132.f;
    r.set_offset_min({side, h * 0.056f});
    r.set_offset_max({-side, 0.f});
    return true;
  }
  return false;
}

void AutoSetAnchorPosForIphonex::Awake() {
  engine::Canvas* canvas = mCanvas.Get();
  auto* rect = sceneObject()->GetComponent<engine::RectTransform>();
  if (!canvas || !rect) return;
  auto* scaler = canvas->sceneObject()->GetComponent<engine::CanvasScaler>();
  if (!scaler) return;
  (void)Apply(*rect, scaler->reference_resolution.y, engine::ScreenTarget::width(), engine::ScreenTarget::height());
}
