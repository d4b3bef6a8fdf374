/*
 * Computes each highlight tile texel by texel from a small formula and stores the result as the
 * alpha of a white pixel. Make runs k from 0 to kCount - 1 and names each texture through NameOf.
 * The shapes repeat after 8 or 16 texels and kSize is a multiple of both, so neighbouring tiles
 * join without a seam.
 */
#include "paint/view/LV_DrawHighlightPatterns.h"

#include <cmath>
#include <cstdlib>

namespace {

// Coverage 0..1 of texel (x, y) in the tile of pattern `k`.
float Coverage(int k, int x, int y) {
  constexpr int n = LV_DrawHighlightPatterns::kSize;
  // Offsets from the middle of a 16-texel cell, which falls between texels 7 and 8, so they run
  // from -7.5 to 7.5 and the round shapes come out symmetric.
  const float cx = static_cast<float>(x % 16) - 7.5f, cy = static_cast<float>(y % 16) - 7.5f;
  const float r = std::sqrt(cx * cx + cy * cy);
  switch (k) {
    case 0: return ((x + y) % 16) < 8 ? 1.f : 0.f;                          // diagonal stripes
    // Adding n keeps the operand of % positive. At x = 0, y = 2 it gives 30 % 16 = 14, a gap;
    // plain -2 % 16 is -2 and would count as a stripe.
    case 1: return ((x - y + n) % 16) < 8 ? 1.f : 0.f;                      // the other diagonal
    case 2: return (y % 8) < 4 ? 1.f : 0.f;                                 // horizontal stripes
    case 3: return (x % 8) < 4 ? 1.f : 0.f;                                 // vertical stripes
    case 4: return ((x / 8 + y / 8) % 2) == 0 ? 1.f : 0.f;                  // checks
    case 5: return r < 5.f ? 1.f : 0.f;                                     // dots
    case 6: return (x % 16) < 3 || (y % 16) < 3 ? 1.f : 0.f;                // grid
    case 7: return ((x + y) % 8) < 2 || ((x - y + n) % 8) < 2 ? 1.f : 0.f;  // cross-hatch
    case 8: return r > 4.f && r < 7.f ? 1.f : 0.f;                          // rings
    case 9: return std::abs(cx) + std::abs(cy) < 7.f ? 1.f : 0.f;           // diamonds
    // Index 10 lands here, with alpha 153 in each texel.
    default: return 0.6f;                                                   // an even wash
  }
}

}  // namespace

std::string LV_DrawHighlightPatterns::NameOf(int index) { return "Highlight_" + std::to_string(index + 1); }

std::vector<engine::Texture2DPtr> LV_DrawHighlightPatterns::Make() {
  std::vector<engine::Texture2DPtr> out;
  out.reserve(kCount);
  for (int k = 0; k < kCount; ++k) {
    engine::Texture2DPtr tex = engine::Texture2D::Create(kSize, kSize, engine::TextureFormat::RGBA32, false, NameOf(k));
    tex->SetWrapMode(engine::WrapMode::Repeat);
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x)
        tex->SetPixel32(x, y, engine::Color32{255, 255, 255, static_cast<std::uint8_t>(Coverage(k, x, y) * 255.f)});
    tex->Apply(false);
    out.push_back(std::move(tex));
  }
  return out;
}
