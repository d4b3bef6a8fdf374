#pragma once

#include <vector>

namespace engine {

class Behaviour;
class RectTransform;

// Runs layout: for each topmost layout controller, the sizes of the subtree are computed bottom-up and set top-down,
// horizontally first, then vertically (a label's preferred height depends on its width). The canvas pass runs it
// every frame before drawing; `force_rebuild_immediate` runs it now for one subtree.
class LayoutRebuilder {
 public:
  static void force_rebuild_immediate(RectTransform* root);
  static void RebuildDirty();
  // Layout groups and fitters register while enabled.
  static void Register(Behaviour* controller);
  static void Unregister(Behaviour* controller);
};

}  // namespace engine
