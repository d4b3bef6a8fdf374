/*
 * Maps each --paint-screen name to its window class; the match is exact and case-sensitive.
 */
#include "app/PaintScreenOption.h"

std::optional<std::string> PaintScreenOption::WindowClassOf(std::string_view screen) {
  if (screen == "third") return std::string("Panel_PaintView_Third");
  if (screen == "legacy") return std::string("Panel_PaintView");
  if (screen == "game") return std::string("PanelGame");
  return std::nullopt;
}
