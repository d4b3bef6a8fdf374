#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The named colours that template fields may use instead of a literal colour: {"palette": "primary"} reads as the
// colour list [r, g, b, a] (0..1) of that name. The app installs its palette at start-up, before any template loads;
// a name the palette lacks makes the template refused, like any wrong value. Main thread.
class TemplatePalette {
 public:
  using Colour = std::array<float, 4>;

  static void Set(std::map<std::string, Colour, std::less<>> colours);
  static void Clear();
  static std::optional<Colour> Find(std::string_view name);
  static int Size();

  // "#RRGGBB" or "#RRGGBBAA" (case-insensitive) as 0..1 channels; none for any other text.
  static std::optional<Colour> ParseHex(std::string_view text);
};

}  // namespace engine
