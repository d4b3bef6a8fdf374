#pragma once

#include <cstdint>
#include <unordered_map>

#include "engine/canvas/font.h"
#include "engine/render/rect.h"
#include "engine/render/texture2d.h"

namespace engine {

// A rasterised glyph in the atlas: its texel box and where the bitmap sits against the pen (pixels, y up).
struct AtlasGlyph {
  int x = 0, y = 0, width = 0, height = 0;
  int left = 0, top = 0;  // bitmap left edge from the pen, top edge above the baseline
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
};

// Glyph bitmaps of every face and pixel size in one Alpha8 texture (so glyphs take the vertex colour), keyed by
// (face, pixel size, glyph, style). When it is full it starts over and bumps `generation()`: texts built against an
// older generation rebuild. Main thread only.
class GlyphAtlas {
 public:
  static constexpr int kSize = 2048;
  static GlyphAtlas& instance();

  const AtlasGlyph& get(const GlyphRef& ref, int pixel_size);
  // Uploads the glyphs added since the last call (before drawing).
  void upload();
  const Texture2DPtr& texture();
  std::uint32_t generation() const { return generation_; }
  void clear();

 private:
  GlyphAtlas() = default;
  bool place(int w, int h, int& x, int& y);
  AtlasGlyph rasterise(const GlyphRef& ref, int pixel_size);

  Texture2DPtr texture_;
  std::unordered_map<std::uint64_t, AtlasGlyph> glyphs_;
  int shelf_x_ = 1, shelf_y_ = 1, shelf_h_ = 0;
  RectInt dirty_;
  std::uint32_t generation_ = 1;
};

}  // namespace engine
