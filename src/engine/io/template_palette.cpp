/*
 * Keeps one process-wide colour map, which Set replaces whole and Find reads, and turns hex text
 * into float channels. No lock guards the map. Find hands back a copy, so a result outlives a
 * later Set or Clear.
 */
#include "engine/io/template_palette.h"

#include <utility>

namespace engine {
namespace {

std::map<std::string, TemplatePalette::Colour, std::less<>>& Colours() {
  static std::map<std::string, TemplatePalette::Colour, std::less<>> colours;
  return colours;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

void TemplatePalette::Set(std::map<std::string, Colour, std::less<>> colours) { Colours() = std::move(colours); }
void TemplatePalette::Clear() { Colours().clear(); }
int TemplatePalette::Size() { return static_cast<int>(Colours().size()); }

std::optional<TemplatePalette::Colour> TemplatePalette::Find(std::string_view name) {
  const auto it = Colours().find(name);
  if (it == Colours().end()) return std::nullopt;
  return it->second;
}

std::optional<TemplatePalette::Colour> TemplatePalette::ParseHex(std::string_view text) {
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
  Colour c{0.f, 0.f, 0.f, 1.f};
  for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
    // Seven characters give three passes and leave alpha at 1; nine give four. In "#FF8000", i = 1
    // reads characters 3 and 4, "80": 8 * 16 + 0 = 128, about 0.502.
    const int hi = HexDigit(text[1 + i * 2]), lo = HexDigit(text[2 + i * 2]);
    if (hi < 0 || lo < 0) return std::nullopt;
    c[i] = static_cast<float>(hi * 16 + lo) / 255.f;
  }
  return c;
}

}  // namespace engine
