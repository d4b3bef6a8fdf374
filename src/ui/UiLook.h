#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/canvas/font.h"
#include "engine/io/template_palette.h"

// The app's look, installed by the composition root at every start (after the engine's start, which resets the
// world): the font folders (the package's "Fonts" first, then the Debian ones), the UI font as the default of every
// text that names none, and the templates' palette from "UI/Palette.json". A world reset puts the engine's
// built-in font and an empty palette back. Main thread.
namespace UiLook {

inline constexpr const char* kPalettePath = "UI/Palette";

// Quicksand (Medium as the regular weight, Bold), with DejaVu Sans for symbols and Droid Sans Fallback for CJK.
inline constexpr const char* kFontRegular = "Quicksand-Medium.ttf";
inline constexpr const char* kFontBold = "Quicksand-Bold.ttf";
inline constexpr const char* kFontSymbols = "DejaVuSans.ttf";
inline constexpr const char* kFontCjk = "DroidSansFallbackFull.ttf";

void Install();

// The UI font (loaded once and kept while its files stay where they were found); none when Quicksand is missing.
engine::FontPtr UiFont();

// The palette file's colours by name: {"colours": {name: "#RRGGBB[AA]"}}; none (with the reason) for a file of another
// shape or a colour that does not parse.
using PaletteColours = std::map<std::string, engine::TemplatePalette::Colour, std::less<>>;
std::optional<PaletteColours> ParsePalette(std::string_view json, std::string* error);

}  // namespace UiLook
