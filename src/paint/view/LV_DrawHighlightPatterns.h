#pragma once

#include <string>
#include <vector>

#include "engine/render/texture2d.h"

// The highlight pattern textures of the paint view, "Highlight_1" to "Highlight_11" (the names the pattern chooser
// stores): small repeating white tiles whose alpha draws the pattern, so the highlight tint colours them. Made in
// code because the app package carries no pattern images.
struct LV_DrawHighlightPatterns {
  static constexpr int kCount = 11;
  static constexpr int kSize = 32;       // texels of one tile
  static std::string NameOf(int index);  // index 0 .. kCount-1
  static std::vector<engine::Texture2DPtr> Make();
};
