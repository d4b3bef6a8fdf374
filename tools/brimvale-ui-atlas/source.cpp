/*
 * Reads an atlas description from JSON text and checks it before anything is drawn.
 * ParseAtlasSource walks the sprites and ParseSprite checks each one with small helpers that
 * return a value or a fallback. A broken rule is thrown as a Fault carrying the JSON path, and
 * ParseAtlasSource catches it and makes it one message, so callers see an empty optional and the
 * error text. The first fault ends the reading.
 */
#include "source.h"

#include <set>

#include "engine/io/codec/json.h"
#include "engine/io/template_palette.h"
#include "shapes.h"
#include "ui/UiPalette.h"

namespace ui_atlas {
namespace {

struct Fault {
  std::string where, why;
};

// Draw in build.cpp compares the same names; one added here without a branch there would be drawn
// as a plain solid.
const std::set<std::string, std::less<>> kShapes = {"roundRect", "shadow", "circle", "arc",     "coin",
                                                    "check",     "cross",  "heart",  "pattern", "solid",
                                                    "finger",    "flower", "tail"};

int Int(const engine::Json& s, const char* key, const std::string& at, int low, int high, int fallback) {
  if (!s.contains(key)) return fallback;
  const engine::Json& v = s[key];
  // The range is tested as long long before the value is narrowed, so a number too big for int is
  // refused and not cut down.
  if (!v.is_number_integer() || v.get<long long>() < low || v.get<long long>() > high) {
    throw Fault{at + "." + key, "expected a whole number from " + std::to_string(low) + " to " + std::to_string(high)};
  }
  return v.get<int>();
}

// The fallback is returned unchecked; only a value that is present has to be a number and not
// negative.
float Float(const engine::Json& s, const char* key, const std::string& at, float fallback) {
  if (!s.contains(key)) return fallback;
  if (!s[key].is_number() || s[key].get<float>() < 0.f) throw Fault{at + "." + key, "expected a number >= 0"};
  return s[key].get<float>();
}

Rgba Colour(const engine::Json& s, const char* key, const std::string& at, Rgba fallback) {
  if (!s.contains(key)) return fallback;
  // A value that is not a string takes the same path as an unknown colour, so both give one
  // message.
  const auto c = s[key].is_string() ? ParseColour(s[key].get_ref<const std::string&>()) : std::nullopt;
  if (!c) throw Fault{at + "." + key, "expected a palette name or #RRGGBB[AA]"};
  return *c;
}

SpriteSource ParseSprite(const engine::Json& s, const std::string& at) {
  if (!s.is_object()) throw Fault{at, "expected an object"};
  static const std::set<std::string, std::less<>> keys = {"name",   "icon",    "shape",  "size", "colour", "rim",
                                                          "radius", "outline", "stroke", "blur", "kind",   "border"};
  // Refuses keys outside the list, so a misspelled "raduis" is an error and not a silent default.
  for (const auto& [key, value] : s.items()) {
    if (!keys.contains(key)) throw Fault{at + "." + key, "unknown key"};
  }
  SpriteSource out;
  out.json_path = at;
  if (!s.contains("name") || !s["name"].is_string() || s["name"].get_ref<const std::string&>().empty()) {
    throw Fault{at + ".name", "expected the sprite's name"};
  }
  out.name = s["name"].get<std::string>();
  const bool icon = s.contains("icon"), shape = s.contains("shape");
  // Equal flags mean both keys or neither, and both cases are refused.
  if (icon == shape) throw Fault{at, "give either \"icon\" or \"shape\""};
  if (icon) {
    if (!s["icon"].is_string()) throw Fault{at + ".icon", "expected a path"};
    out.icon = s["icon"].get<std::string>();
    // A test on the text alone: two dots in a row are refused anywhere, even in a name like
    // a..b.svg.
    if (out.icon.empty() || out.icon.front() == '/' || out.icon.find("..") != std::string::npos ||
        !out.icon.ends_with(".svg")) {
      throw Fault{at + ".icon", "expected a relative .svg path inside the icon theme"};
    }
  } else {
    if (!s["shape"].is_string() || !kShapes.contains(s["shape"].get_ref<const std::string&>())) {
      throw Fault{at + ".shape", "unknown shape"};
    }
    out.shape = s["shape"].get<std::string>();
  }
  if (!s.contains("size")) throw Fault{at + ".size", "expected a size"};
  const engine::Json& size = s["size"];
  auto side = [&](const engine::Json& v, const std::string& where) {
    if (!v.is_number_integer() || v.get<long long>() < 1 || v.get<long long>() > 1024) {
      throw Fault{where, "expected a side from 1 to 1024 pixels"};
    }
    return v.get<int>();
  };
  // An array of any other length goes to the else branch, where side refuses it because it is not
  // a number.
  if (size.is_array() && size.size() == 2) {
    out.width = side(size[0], at + ".size[0]");
    out.height = side(size[1], at + ".size[1]");
  } else {
    out.width = out.height = side(size, at + ".size");
  }
  out.colour = Colour(s, "colour", at, Rgba{});
  out.rim = Colour(s, "rim", at, Rgba{});
  out.radius = Float(s, "radius", at, 0.f);
  out.outline = Float(s, "outline", at, 0.f);
  // Depends on the width read above: a sprite 64 wide gets a stroke of 8 by default.
  out.stroke = Float(s, "stroke", at, out.width / 8.f);
  out.blur = Int(s, "blur", at, 0, 128, 0);
  out.kind = Int(s, "kind", at, 1, kPatternKinds, 1);
  if (out.shape == "shadow" && out.blur == 0) throw Fault{at + ".blur", "a shadow needs a blur"};
  if (s.contains("border")) {
    const engine::Json& b = s["border"];
    // A shadow's bitmap grows by the blur on both sides, and borders are measured on that bitmap:
    // width 40 with blur 8 allows up to 56.
    const int w = out.width + (out.shape == "shadow" ? 2 * out.blur : 0);
    const int h = out.height + (out.shape == "shadow" ? 2 * out.blur : 0);
    auto one = [&](const engine::Json& v, const std::string& where, int limit) {
      if (!v.is_number_integer() || v.get<long long>() < 0 || v.get<long long>() > limit) {
        throw Fault{where, "expected a border from 0 to " + std::to_string(limit) + " pixels"};
      }
      return v.get<int>();
    };
    if (b.is_array() && b.size() == 4) {
      for (int i = 0; i < 4; ++i) {
        // Even places are left and right, limited by the width; odd ones are bottom and top,
        // limited by the height.
        out.border[static_cast<size_t>(i)] =
            one(b[static_cast<size_t>(i)], at + ".border[" + std::to_string(i) + "]", i % 2 == 0 ? w : h);
      }
    } else {
      // One number serves all four sides, so it may be at most half the shorter side: 56 x 30
      // allows 15.
      const int v = one(b, at + ".border", std::min(w, h) / 2);
      out.border = {v, v, v, v};
    }
    // Each border may fit alone while a pair does not: 30 and 30 pass one by one in a width of 56
    // but fail here. A sum equal to the side is allowed.
    if (out.border[0] + out.border[2] > w || out.border[1] + out.border[3] > h) {
      throw Fault{at + ".border", "the borders are wider than the sprite"};
    }
  }
  return out;
}

}  // namespace

std::optional<Rgba> ParseColour(std::string_view text) {
  // Palette names are tried first; only text that matches none of them is read as hex.
  for (const UiPalette::Entry& e : UiPalette::kAll) {
    if (e.name == text) {
      const engine::Color32 c = UiPalette::ToColor32(e.rgba);
      return Rgba{c.r, c.g, c.b, c.a};
    }
  }
  const auto hex = engine::TemplatePalette::ParseHex(text);
  if (!hex) return std::nullopt;
  // Adding 0.5 before the cast rounds to nearest: 0.5 gives 127.5 + 0.5 = 128.
  auto byte = [](float v) { return static_cast<std::uint8_t>(v * 255.f + 0.5f); };
  return Rgba{byte((*hex)[0]), byte((*hex)[1]), byte((*hex)[2]), byte((*hex)[3])};
}

std::optional<AtlasSource> ParseAtlasSource(std::string_view json, const std::string& atlas_name, std::string* error) {
  std::string why;
  const auto doc = engine::TryParseJsonText(json, &why);
  if (!doc) {
    *error = atlas_name + ": not JSON: " + why;
    return std::nullopt;
  }
  try {
    if (!doc->is_object() || !doc->contains("sprites") || !(*doc)["sprites"].is_array()) {
      throw Fault{"$", "expected {\"sprites\": [...]}"};
    }
    AtlasSource out;
    out.name = atlas_name;
    std::set<std::string, std::less<>> names;
    const engine::Json& sprites = (*doc)["sprites"];
    for (size_t i = 0; i < sprites.size(); ++i) {
      SpriteSource s = ParseSprite(sprites[i], "$.sprites[" + std::to_string(i) + "]");
      // insert reports whether the name was new, which keeps names unique within one atlas. It
      // copies the name, so s can still be moved into the list afterwards.
      if (!names.insert(s.name).second) throw Fault{s.json_path + ".name", "a second sprite named '" + s.name + "'"};
      out.sprites.push_back(std::move(s));
    }
    return out;
  } catch (const Fault& f) {
    *error = atlas_name + ": " + f.where + ": " + f.why;
    return std::nullopt;
  }
}

}  // namespace ui_atlas
