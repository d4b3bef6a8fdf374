#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bitmap.h"

namespace ui_atlas {

// One sprite of an atlas source file (content/ui_atlas/<atlas>.json):
//   {"name": N, "icon": "actions/go-previous-symbolic.svg", "size": 72, "colour": "white"}   an SVG of the icon theme
//   {"name": N, "shape": KIND, "size": S | [W, H], "colour": C, ...}                        drawn in code
// KIND: roundRect (radius, outline), shadow (radius, blur; the bitmap adds the blur on each side), circle (outline),
// arc (stroke: three quarters of a ring with round ends, open at the upper right), coin (rim colour "rim"), check and
// cross (stroke), heart (outline), pattern (kind 1..11), solid. Colours are palette names or "#RRGGBB[AA]". "border"
// (one number or [left, bottom, right, top]) gives the nine-slice borders in pixels.
struct SpriteSource {
  std::string name;
  std::string icon;   // path under the icon theme's scalable folder, or empty
  std::string shape;  // empty for an icon
  int width = 0, height = 0;
  Rgba colour;
  Rgba rim;
  float radius = 0.f, outline = 0.f, stroke = 0.f;
  int blur = 0, kind = 0;
  std::array<int, 4> border{};  // left, bottom, right, top
  std::string json_path;
};

struct AtlasSource {
  std::string name;
  std::vector<SpriteSource> sprites;
};

// Checks the whole file; the first fault gives none and `error` names the JSON path.
std::optional<AtlasSource> ParseAtlasSource(std::string_view json, const std::string& atlas_name, std::string* error);
// A palette name (the app's palette) or "#RRGGBB[AA]".
std::optional<Rgba> ParseColour(std::string_view text);

}  // namespace ui_atlas
