#pragma once

#include <string>

#include "source.h"

namespace ui_atlas {

struct BuildOptions {
  std::string icon_theme;  // the folder holding the theme's scalable/ icons
  std::string rsvg = "rsvg-convert";
  std::string temp_dir;  // where the icons are rendered on their way in
  int sheet_width = 1024;
  int pad = 2;
};

// Draws or renders every sprite of the source and writes <out_dir>/<atlas>.png and <out_dir>/<atlas>.atlas.
[[nodiscard]] bool BuildAtlas(const AtlasSource& source, const BuildOptions& options, const std::string& out_dir,
                              std::string* error);

}  // namespace ui_atlas
