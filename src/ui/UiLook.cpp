/*
 * Sets the engine's font search folders, default font and template palette, and undoes the font
 * and palette on a world reset. Install drives it: folders first, then UiFont for the font, then
 * InstallPalette, which passes the palette file's text through ParsePalette. Both halves have a
 * fallback, so a missing font or palette ends in a warning and not in a failed start.
 */
#include "ui/UiLook.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/io/codec/json.h"
#include "engine/io/resources.h"
#include "engine/io/roots.h"
#include "engine/io/text_asset.h"
#include "ui/UiPalette.h"

namespace UiLook {
namespace {

std::vector<std::string> FontFolders() {
  return {engine::Roots::PackageResources() + "/Fonts", "/usr/share/fonts/truetype/quicksand",
          "/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/truetype/droid"};
}

// The header's colours, for a package whose palette file is missing or broken: the app still looks like itself.
PaletteColours HeaderColours() {
  PaletteColours out;
  for (const UiPalette::Entry& e : UiPalette::kAll) {
    const engine::Color c = UiPalette::ToColor(e.rgba);
    out.emplace(std::string(e.name), engine::TemplatePalette::Colour{c.r, c.g, c.b, c.a});
  }
  return out;
}

// The reason starts as "no file" and ParsePalette overwrites it when the text loads but is
// refused, so the one warning below covers both failures.
void InstallPalette() {
  std::string error = "no file";
  if (auto text = engine::Resources::Load<engine::TextAsset>(kPalettePath)) {
    if (auto colours = ParsePalette(text->text(), &error)) {
      engine::TemplatePalette::Set(std::move(*colours));
      return;
    }
  }
  LOG_WARNING(std::string("UI palette '") + kPalettePath + "': " + error + "; the built-in colours are used");
  engine::TemplatePalette::Set(HeaderColours());
}

}  // namespace

// The file is looked up on every call, but the font is loaded again only when there is none yet or
// its path has changed. With no file found the answer is null, even if a font was loaded earlier.
engine::FontPtr UiFont() {
  static engine::FontPtr font;
  static std::string foundAt;
  const std::string path = engine::Font::FindFontFile(kFontRegular);
  if (path.empty()) return nullptr;
  if (!font || foundAt != path) {
    font = engine::Font::Load("Quicksand", kFontRegular, kFontBold, "", "", {kFontSymbols, kFontCjk});
    foundAt = path;
  }
  return font;
}

void Install() {
  static bool resetRegistered = false;
  // Install runs at every start, while the reset hook must be added only once.
  if (!resetRegistered) {
    resetRegistered = true;
    engine::World::AddStaticReset([] {
      engine::Font::SetDefault(nullptr);
      engine::TemplatePalette::Clear();
    });
  }
  engine::Font::SetSearchPaths(FontFolders());
  if (engine::FontPtr font = UiFont()) {
    engine::Font::SetDefault(std::move(font));
  } else {
    LOG_WARNING(std::string("UI font ") + kFontRegular + " not found (fonts-quicksand); texts use the built-in font");
  }
  InstallPalette();
}

std::optional<PaletteColours> ParsePalette(std::string_view json, std::string* error) {
  std::string why;
  const auto doc = engine::TryParseJsonText(json, &why);
  if (!doc) {
    if (error) *error = "not JSON: " + why;
    return std::nullopt;
  }
  // The tests run left to right, so "colours" is looked up only in an object that has it.
  if (!doc->is_object() || !doc->contains("colours") || !(*doc)["colours"].is_object()) {
    if (error) *error = "expected {\"colours\": {name: \"#RRGGBB\"}}";
    return std::nullopt;
  }
  PaletteColours out;
  for (const auto& [name, value] : (*doc)["colours"].items()) {
    const auto colour =
        value.is_string() ? engine::TemplatePalette::ParseHex(value.get_ref<const std::string&>()) : std::nullopt;
    // One bad colour refuses the whole file, so a palette is never half installed.
    if (!colour) {
      if (error) *error = "colour '" + name + "' is not #RRGGBB or #RRGGBBAA";
      return std::nullopt;
    }
    out.emplace(name, *colour);
  }
  return out;
}

}  // namespace UiLook
