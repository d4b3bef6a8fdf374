/*
 * Turns glyphs into texels on demand. get() looks a glyph up by key and, on a miss, has FreeType
 * render it, finds room with place() and copies the rows into the texture's raw data, gathering
 * what changed in one dirty rectangle. upload() sends that rectangle, so it has to run after the
 * last get() and before drawing. Running out of room empties the whole atlas, after which earlier
 * texel boxes and references returned by get() no longer hold.
 */
#include "engine/canvas/glyph_atlas.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cstring>

#include "engine/core/log.h"

namespace engine {

GlyphAtlas& GlyphAtlas::instance() {
  static GlyphAtlas atlas;
  return atlas;
}

const Texture2DPtr& GlyphAtlas::texture() {
  if (!texture_) {
    texture_ = Texture2D::Create(kSize, kSize, TextureFormat::Alpha8, false, "Font Atlas");
    texture_->Apply(false);
  }
  return texture_;
}

void GlyphAtlas::clear() {
  glyphs_.clear();
  shelf_x_ = shelf_y_ = 1;
  shelf_h_ = 0;
  if (texture_) {
    auto raw = texture_->GetRawTextureData();
    std::fill(raw.begin(), raw.end(), std::uint8_t{0});
    texture_->Apply(false);
  }
  dirty_ = {};
  ++generation_;
}

bool GlyphAtlas::place(int w, int h, int& x, int& y) {
  // Shelves, one texel of gap so bilinear taps never reach a neighbour.
  if (w + 2 > kSize || h + 2 > kSize) return false;
  // Opens a new shelf above the tallest glyph of the current one. With shelf_x_ at 2040, a glyph
  // 10 texels wide would need 2051 > 2048, so it goes to x = 1 on the next shelf.
  if (shelf_x_ + w + 1 > kSize) {
    shelf_y_ += shelf_h_ + 1;
    shelf_x_ = 1;
    shelf_h_ = 0;
  }
  if (shelf_y_ + h + 1 > kSize) return false;
  x = shelf_x_;
  y = shelf_y_;
  shelf_x_ += w + 1;
  shelf_h_ = std::max(shelf_h_, h);
  return true;
}

AtlasGlyph GlyphAtlas::rasterise(const GlyphRef& ref, int px) {
  AtlasGlyph g;
  FT_Face face = static_cast<FT_Face>(ref.face->ft_face());
  if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(px)) != 0) return g;
  if (FT_Load_Glyph(face, ref.glyph, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) return g;
  FT_GlyphSlot slot = face->glyph;
  if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
    if (ref.synthetic_italic) {
      FT_Matrix shear{0x10000, 0x0366A, 0, 0x10000};  // about 12 degrees
      FT_Outline_Transform(&slot->outline, &shear);
    }
    // Outline units are 1/64 pixel: the strength is px / 24 pixels but at least half a pixel, so
    // 48 px gives 128 (2 pixels) and 12 px or less gives 32.
    if (ref.synthetic_bold) FT_Outline_Embolden(&slot->outline, std::max<FT_Pos>(32, px * 64 / 24));
  }
  if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return g;
  const FT_Bitmap& bm = slot->bitmap;
  g.width = static_cast<int>(bm.width);
  g.height = static_cast<int>(bm.rows);
  g.left = slot->bitmap_left;
  g.top = slot->bitmap_top;
  if (g.width == 0 || g.height == 0) return g;
  if (!place(g.width, g.height, g.x, g.y)) {
    LOG_INFO("glyph atlas full; starting over");
    clear();
    if (!place(g.width, g.height, g.x, g.y)) return {};
  }
  auto raw = texture()->GetRawTextureData();
  for (int r = 0; r < g.height; ++r) {
    // FreeType rows run top-down; ours bottom-up.
    const std::uint8_t* src = bm.buffer + static_cast<std::ptrdiff_t>(r) * bm.pitch;
    std::uint8_t* dst = raw.data() + static_cast<std::size_t>(g.y + g.height - 1 - r) * kSize + g.x;
    std::memcpy(dst, src, static_cast<std::size_t>(g.width));
  }
  dirty_ = dirty_.Union({g.x, g.y, g.width, g.height});
  g.u0 = static_cast<float>(g.x) / kSize;
  g.v0 = static_cast<float>(g.y) / kSize;
  g.u1 = static_cast<float>(g.x + g.width) / kSize;
  g.v1 = static_cast<float>(g.y + g.height) / kSize;
  return g;
}

const AtlasGlyph& GlyphAtlas::get(const GlyphRef& ref, int pixel_size) {
  pixel_size = std::clamp(pixel_size, 1, 512);
  // The fields do not overlap: style in bits 0 and 1, glyph from bit 2, size from bit 36 (at most
  // 512, so below bit 46), face id from bit 48.
  const std::uint64_t key = static_cast<std::uint64_t>(ref.face ? ref.face->id() : 0) << 48 ^
                            static_cast<std::uint64_t>(pixel_size) << 36 ^ static_cast<std::uint64_t>(ref.glyph) << 2 ^
                            (ref.synthetic_bold ? 1u : 0u) ^ (ref.synthetic_italic ? 2u : 0u);
  const auto it = glyphs_.find(key);
  if (it != glyphs_.end()) return it->second;
  texture();
  AtlasGlyph g = ref.face ? rasterise(ref, pixel_size) : AtlasGlyph{};
  // Blank and failed glyphs are stored too, so they are not rendered again. rasterise() may have
  // cleared the map, so the insertion must not rely on the earlier lookup.
  return glyphs_.emplace(key, g).first->second;
}

void GlyphAtlas::upload() {
  if (!texture_ || dirty_.empty()) return;
  texture_->ApplyRect(dirty_.x, dirty_.y, dirty_.width, dirty_.height, false);
  dirty_ = {};
}

}  // namespace engine
