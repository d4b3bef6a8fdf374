/*
 * Clips the rectangle to both textures, mixes the stamp in pixel by pixel and uploads the clipped
 * area. An empty overlap counts as success and uploads nothing.
 */
#include "paint_ui/share/StampBlend.h"

#include <algorithm>

bool BlendStampInto(engine::Texture2D& target, const engine::Texture2D& stamp, const engine::RectInt& rect) {
  if (!target.isReadable() || !stamp.isReadable()) return false;
  const int x0 = std::max(0, rect.x), y0 = std::max(0, rect.y);
  // With target width 100, rect.x 90, rect width 30 and stamp width 20, x1 is min(100, 120, 110) =
  // 100.
  const int x1 = std::min({target.width(), rect.x + rect.width, rect.x + stamp.width()});
  const int y1 = std::min({target.height(), rect.y + rect.height, rect.y + stamp.height()});
  if (x0 >= x1 || y0 >= y1) return true;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const engine::Color32 s = stamp.GetPixel32(x - rect.x, y - rect.y);
      if (s.a == 0) continue;
      const engine::Color32 d = target.GetPixel32(x, y);
      const int a = s.a, inv = 255 - a;
      // Adding 127 rounds to the nearest integer: 200 over 100 at alpha 128 gives 38427 / 255 =
      // 150.
      auto mix = [&](int sc, int dc) { return static_cast<std::uint8_t>((sc * a + dc * inv + 127) / 255); };
      const int outA = a + (d.a * inv + 127) / 255;
      target.SetPixel32(x, y, {mix(s.r, d.r), mix(s.g, d.g), mix(s.b, d.b), static_cast<std::uint8_t>(outA)});
    }
  }
  return target.ApplyRect(x0, y0, x1 - x0, y1 - y0, false);
}
