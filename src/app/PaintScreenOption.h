#pragma once

#include <optional>
#include <string>
#include <string_view>

// The developer flag --paint-screen third|legacy|game: which paint screen a picture opens in. "third" is the live
// screen; the two older ones take its place with the same bag.
struct PaintScreenOption {
  static constexpr const char* kDefault = "third";
  static constexpr const char* kUsage = "third|legacy|game";

  // The window class of a screen's name, or none for a name the flag does not know.
  static std::optional<std::string> WindowClassOf(std::string_view screen);
};
