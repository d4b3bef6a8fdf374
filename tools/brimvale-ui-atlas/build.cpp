/*
 * Turns a parsed atlas description into a PNG sheet and its index file. BuildAtlas takes the
 * sprites in order, has Draw fill a bitmap for each one, and passes the bitmaps to Pack, which
 * lays them out on one sheet. Nothing is written under the atlas's name until the sprites are
 * drawn and packed, and the first failure ends the build with its message in *error.
 */
#include "build.h"

#include <filesystem>
#include <fstream>

#include "icons.h"
#include "pack.h"
#include "shapes.h"

namespace ui_atlas {
namespace {

bool Draw(const SpriteSource& s, const BuildOptions& o, Bitmap* out, std::string* error) {
  if (!s.icon.empty()) {
    // The hash gives a file name even when the sprite's name holds characters such as a slash.
    const std::string temp = o.temp_dir + "/icon-" + std::to_string(std::hash<std::string>{}(s.name)) + ".png";
    if (!RenderIcon(o.rsvg, o.icon_theme + "/scalable/" + s.icon, s.width, s.colour, temp, out, error)) {
      *error = s.json_path + ": " + *error;
      return false;
    }
    return true;
  }
  const int w = s.width, h = s.height;
  // Names are checked when the source is parsed, so among parsed shapes only "solid" reaches the
  // last branch.
  if (s.shape == "roundRect") *out = RoundRect(w, h, s.radius, s.outline, s.colour);
  else if (s.shape == "shadow") *out = Shadow(w, h, s.radius, s.blur, s.colour);
  else if (s.shape == "circle") *out = Circle(w, s.outline, s.colour);
  else if (s.shape == "arc") *out = Arc(w, s.stroke, s.colour);
  else if (s.shape == "coin") *out = Coin(w, s.colour, s.rim);
  else if (s.shape == "check") *out = Check(w, s.stroke, s.colour);
  else if (s.shape == "cross") *out = Cross(w, s.stroke, s.colour);
  else if (s.shape == "tail") *out = Tail(w, h, s.colour);
  else if (s.shape == "heart") *out = Heart(w, s.outline, s.colour);
  else if (s.shape == "pattern") *out = Pattern(w, s.kind, s.colour);
  else if (s.shape == "finger") *out = Finger(w, s.stroke, s.colour, s.rim);
  else if (s.shape == "flower") *out = Flower(w, s.kind, s.stroke, s.colour, s.rim);
  else *out = Solid(w, h, s.colour);
  return true;
}

bool WriteText(const std::string& path, const std::string& text, std::string* error) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  if (!out) *error = "cannot write " + path;
  return static_cast<bool>(out);
}

}  // namespace

bool BuildAtlas(const AtlasSource& source, const BuildOptions& options, const std::string& out_dir,
                std::string* error) {
  std::error_code ec;
  std::filesystem::create_directories(out_dir, ec);
  BuildOptions o = options;
  // Falls back to the output folder, which the call above has just created if need be.
  if (o.temp_dir.empty()) o.temp_dir = out_dir;
  std::vector<PackInput> inputs;
  for (const SpriteSource& s : source.sprites) {
    PackInput in;
    in.name = s.name;
    in.border = s.border;
    // Compared before drawing: a sprite with any non-zero border, or a solid one, gets its edge
    // pixels repeated into the padding.
    in.extrude = s.border != std::array<int, 4>{} || s.shape == "solid";
    if (!Draw(s, o, &in.bitmap, error)) return false;
    inputs.push_back(std::move(in));
  }
  const PackResult packed = Pack(inputs, o.sheet_width, o.pad);
  if (!packed.error.empty()) {
    *error = source.name + ": " + packed.error;
    return false;
  }
  // The index goes last, so a half-written atlas is never taken for a whole one.
  const std::string base = out_dir + "/" + source.name;
  // && skips the index when the PNG could not be written.
  return WritePng(base + ".png", packed.sheet, error) && WriteText(base + ".atlas", AtlasIndexJson(packed), error);
}

}  // namespace ui_atlas
