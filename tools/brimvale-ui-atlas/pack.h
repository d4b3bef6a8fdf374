#pragma once

#include <array>
#include <string>
#include <vector>

#include "bitmap.h"

namespace ui_atlas {

struct PackedSprite {
  std::string name;
  int x = 0, y = 0, width = 0, height = 0;  // in the atlas, from its top-left
  std::array<int, 4> border{};              // left, bottom, right, top
};

struct PackInput {
  std::string name;
  Bitmap bitmap;
  std::array<int, 4> border{};
  // Repeat the edge pixels into the padding (sliced and solid sprites, whose edges are stretched); other sprites keep
  // a clear padding, so a shape that touches its bitmap's edge shows no stub.
  bool extrude = false;
};

// Shelves of sprites sorted by height (then name, so the same sources give the same atlas) in a sheet `width` wide,
// each with `pad` pixels around it (clear or repeating its edges), so bilinear sampling at a sprite's edge never
// reads a neighbour. The sheet's height is the next multiple of 4. Fails when a sprite is wider than the sheet.
struct PackResult {
  Bitmap sheet;
  std::vector<PackedSprite> sprites;  // in the input's order
  std::string error;
};
PackResult Pack(const std::vector<PackInput>& inputs, int width, int pad);

// The engine's atlas index: {"sprites": [{name, x, y, w, h, border}]}, rects from the sheet's bottom-left.
std::string AtlasIndexJson(const PackResult& packed);

}  // namespace ui_atlas
