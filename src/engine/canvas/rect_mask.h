#pragma once

#include "engine/core/behaviour.h"

namespace engine {

// Clips the drawing of everything below it to its rect (nested masks intersect), culls children wholly outside (not
// drawn, not hit) and filters hits outside its rect.
class RectMask2D final : public Behaviour {};

// A graphic mask: children are drawn only inside it, and hits outside its rect are filtered. Children are clipped to
// the mask graphic's rect (its alpha shape is not used: the UI masks of this app are rectangles and rounded
// rectangles, see docs/architecture.md). `show_mask_graphic` false hides the mask graphic itself.
class Mask final : public Behaviour {
 public:
  bool show_mask_graphic = true;
};

}  // namespace engine
