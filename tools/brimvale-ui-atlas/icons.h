#pragma once

#include <string>

#include "bitmap.h"

namespace ui_atlas {

// Renders an SVG at size x size with rsvg-convert (run directly, no shell) into a temporary PNG, then gives it one
// colour: the icon's own alpha (symbolic icons are one grey) times the colour's alpha.
bool RenderIcon(const std::string& rsvg, const std::string& svg, int size, Rgba colour, const std::string& temp_png,
                Bitmap* out, std::string* error);

}  // namespace ui_atlas
