#pragma once

#include <cstdint>
#include <string>

#include "flatten.h"

namespace art {

// Patterns drawn behind a drawing (or alone, as a pattern picture): cells of a few soft colours
// outlined in line art, so that the background is paintable too.
enum class BackdropKind { None, Tiles, Rays, Rings, Mandala };

struct BackdropSpec {
  BackdropKind kind = BackdropKind::None;
  int cells = 120;  // tiles: number of cells; rays: number of rays; rings: number of rings
  uint32_t seed = 1;
  bool vivid = false;  // strong colours, for a pattern that is the whole picture
};

// Parses "tiles:120", "rays:36", "rings:14", "mandala:12" or "none" (an optional ":seed" may follow).
bool ParseBackdrop(const std::string& text, BackdropSpec* spec);

Rgba8Image DrawBackdrop(const BackdropSpec& spec, int width, int height);

// Straight-alpha "over" of top onto bottom; both the same size.
void CompositeOver(const Rgba8Image& top, Rgba8Image* bottom);

}  // namespace art
