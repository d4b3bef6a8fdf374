/*
 * Scales an RGBA drawing to fit inside a margin, keeping its proportions, and centres it on a
 * transparent canvas.
 */
#include "fit.h"

#include <algorithm>
#include <cmath>

namespace art {

Rgba8Image FitCentred(const Rgba8Image& drawing, int width, int height, int margin) {
  Rgba8Image out;
  out.width = width;
  out.height = height;
  out.pixels.assign(static_cast<size_t>(width) * height * 4, 0);
  // An empty drawing yields the blank canvas; going on would divide by zero.
  if (drawing.width <= 0 || drawing.height <= 0) return out;
  const int box_w = std::max(1, width - 2 * margin), box_h = std::max(1, height - 2 * margin);
  // The smaller ratio lets both sides fit: 200x100 into 100x100 with margin 10 gives min(0.4,
  // 0.8), so 80x40 at left 10, top 30.
  const double scale =
      std::min(static_cast<double>(box_w) / drawing.width, static_cast<double>(box_h) / drawing.height);
  const int fit_w = std::max(1, static_cast<int>(std::lround(drawing.width * scale)));
  const int fit_h = std::max(1, static_cast<int>(std::lround(drawing.height * scale)));
  const int left = (width - fit_w) / 2, top = (height - fit_h) / 2;
  // Each output pixel averages the source pixels it covers (a box filter), which is exact for
  // shrinking and falls back to nearest-pixel copying for enlarging.
  for (int y = 0; y < fit_h; ++y) {
    const double sy0 = y / scale, sy1 = std::max(sy0 + 1e-6, (y + 1) / scale);
    for (int x = 0; x < fit_w; ++x) {
      const double sx0 = x / scale, sx1 = std::max(sx0 + 1e-6, (x + 1) / scale);
      double sum[4] = {0, 0, 0, 0}, weight = 0;
      for (int sy = static_cast<int>(sy0); sy < std::min<double>(drawing.height, std::ceil(sy1)); ++sy) {
        // At scale 0.4, output row 1 spans source 2.5 to 5, so source row 2 weighs 0.5.
        double wy = std::min<double>(sy + 1, sy1) - std::max<double>(sy, sy0);
        for (int sx = static_cast<int>(sx0); sx < std::min<double>(drawing.width, std::ceil(sx1)); ++sx) {
          double wx = std::min<double>(sx + 1, sx1) - std::max<double>(sx, sx0);
          const uint8_t* p = drawing.At(sx, sy);
          double a = p[3] / 255.0, w = wx * wy;
          // Weighting by alpha keeps the colour of transparent pixels from bleeding into the
          // edges.
          sum[0] += p[0] * a * w, sum[1] += p[1] * a * w, sum[2] += p[2] * a * w, sum[3] += a * w;
          weight += w;
        }
      }
      if (weight <= 0 || sum[3] <= 0) continue;
      uint8_t* d = out.At(left + x, top + y);
      for (int c = 0; c < 3; ++c) d[c] = static_cast<uint8_t>(std::clamp(sum[c] / sum[3] + 0.5, 0.0, 255.0));
      // The weight counts only area inside the drawing, so an edge rounded past its end does not
      // fade.
      d[3] = static_cast<uint8_t>(std::clamp(sum[3] / weight * 255 + 0.5, 0.0, 255.0));
    }
  }
  return out;
}

}  // namespace art
