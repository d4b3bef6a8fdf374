/*
 * Cuts a sprite's rectangle out of its atlas into a new RGBA32 texture of the same size, named
 * after the sprite. The result is null when the input cannot be copied or the new texture refuses
 * the pixels, so callers have to check it.
 */
#include "paint_ui/SpriteTexture.h"

#include <cmath>
#include <vector>

engine::Texture2DPtr SpriteTexture::Copy(const engine::SpritePtr& sprite) {
  if (!sprite || !sprite->texture || !sprite->texture->isReadable()) return nullptr;
  const engine::Texture2D& atlas = *sprite->texture;
  // Rounds to the nearest pixel where a plain cast would truncate: an x of 63.9999 starts at
  // column 64, not 63.
  const int x0 = static_cast<int>(std::lround(sprite->rect.x)), y0 = static_cast<int>(std::lround(sprite->rect.y));
  const int w = static_cast<int>(std::lround(sprite->rect.width));
  const int h = static_cast<int>(std::lround(sprite->rect.height));
  // The rectangle must lie wholly inside the atlas: in one 256 wide, x0 = 200 with w = 56 just
  // fits and w = 57 is refused.
  if (w <= 0 || h <= 0 || x0 < 0 || y0 < 0 || x0 + w > atlas.width() || y0 + h > atlas.height()) return nullptr;
  std::vector<engine::Color32> pixels(static_cast<size_t>(w) * static_cast<size_t>(h));
  // Stores row after row in the atlas's own order: with w = 4, pixel (1, 2) lands at index 9.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      pixels[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] =
          atlas.GetPixel32(x0 + x, y0 + y);
  engine::Texture2DPtr out = engine::Texture2D::Create(w, h, engine::TextureFormat::RGBA32, false, sprite->name);
  if (!out->SetPixels32(pixels) || !out->Apply(false)) return nullptr;
  return out;
}
