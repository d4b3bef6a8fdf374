#pragma once

#include "engine/canvas/canvas.h"
#include "engine/core/behaviour.h"
#include "engine/core/handle.h"

namespace engine {
class RectTransform;
}

// Insets its rectangle for the notch of one tall screen size (1125x2436, either way round); other screens are left
// alone.
class AutoSetAnchorPosForIphonex : public engine::Behaviour {
 public:
  engine::Handle<engine::Canvas> mCanvas;

  void Awake() override;
  // The inset for a screen; false when the screen is not the notched size.
  static bool Apply(engine::RectTransform& rect, float referenceHeight, int screenWidth, int screenHeight);
};
