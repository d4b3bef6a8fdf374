/*
 * Draws the shapes by asking, for each pixel centre, how much of the pixel is covered. Most shapes
 * get this from a signed distance in pixels, negative inside, which Cover turns into an
 * anti-aliased edge about one pixel wide; shapes are joined by taking the smallest distance.
 * Pictures of several colours are built from the back to the front with Over, so the order of
 * those calls decides what hides what. Coordinates run with y down, as in the bitmap.
 */
#include "shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace ui_atlas {
namespace {

float Clamp01(float v) { return std::clamp(v, 0.f, 1.f); }

// Signed distance to a rounded box centred at the origin with half sides (hx, hy).
float RoundBoxDistance(float px, float py, float hx, float hy, float r) {
  // q is measured from the centre of the corner's arc. With half sides 10 and r = 4, the point
  // (10, 0) gives q = (4, -6) and distance 4 - 4 = 0, on the edge; the corner (10, 10) gives 5.66
  // - 4 = 1.66, outside.
  const float qx = std::abs(px) - hx + r, qy = std::abs(py) - hy + r;
  const float outside = std::hypot(std::max(qx, 0.f), std::max(qy, 0.f));
  return outside + std::min(std::max(qx, qy), 0.f) - r;
}

float SegmentDistance(float px, float py, float ax, float ay, float bx, float by) {
  const float vx = bx - ax, vy = by - ay, wx = px - ax, wy = py - ay;
  // t is the nearest point along the segment; clamping it to 0..1 measures from the end points
  // beyond the ends, which gives strokes their round caps. The two ends must differ, or this
  // divides by zero.
  const float t = std::clamp((wx * vx + wy * vy) / (vx * vx + vy * vy), 0.f, 1.f);
  return std::hypot(wx - vx * t, wy - vy * t);
}

// Coverage of a filled shape from its signed distance, or of a ring of width `outline` inside its edge.
float Cover(float d, float outline) {
  // A pixel centre on the edge (d = 0) is half covered; half a pixel further in it is full, half a
  // pixel further out it is clear.
  const float fill = Clamp01(0.5f - d);
  if (outline <= 0.f) return fill;
  // The second term fades out again past the ring's inner edge. With outline 3, d = -2 is full, d
  // = -3 is half and d = -4 is clear.
  return std::min(fill, Clamp01(0.5f + d + outline));
}

// Signed distance to a heart of side `a` centred on the origin (y down): a square turned 45 degrees with a disc on
// each of its upper edges. The union's distance is exact outside and close enough inside for an outline.
float HeartDistance(float x, float y, float a) {
  y -= 0.073f * a;  // centre the shape's box (it reaches 0.854 a up and 0.707 a down)
  const float k = std::numbers::sqrt2_v<float> / 2.f;
  // Turns the point by 45 degrees, so the tilted square can be measured as an upright box.
  const float rx = (x + y) * k, ry = (y - x) * k;
  const float square = RoundBoxDistance(rx, ry, a / 2.f, a / 2.f, 0.f);
  // The middle of an upper edge lies a / 2 from the square's centre, which is a * k / 2 along both
  // x and y; the discs of radius a / 2 sit there.
  const float m = a * k / 2.f;
  const float left = std::hypot(x + m, y + m) - a / 2.f, right = std::hypot(x - m, y + m) - a / 2.f;
  return std::min({square, left, right});
}

}  // namespace

Bitmap RoundRect(int w, int h, float radius, float outline, Rgba colour) {
  // The radius is capped at half the shorter side, so a too large one gives a pill: 40 x 20 with
  // radius 99 uses 10.
  const float hx = w / 2.f, hy = h / 2.f, r = std::min({radius, hx, hy});
  return FillByCoverage(w, h, colour,
                        [&](float x, float y) { return Cover(RoundBoxDistance(x - hx, y - hy, hx, hy, r), outline); });
}

Bitmap Shadow(int w, int h, float radius, int blur, Rgba colour) {
  const int W = w + 2 * blur, H = h + 2 * blur;
  const float hx = w / 2.f, hy = h / 2.f, r = std::min({radius, hx, hy});
  // a holds the sharp rectangle's coverage first and the blurred one at the end; tmp carries the
  // result between the two passes.
  std::vector<float> a(static_cast<size_t>(W) * H), tmp(a.size());
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x)
      a[static_cast<size_t>(y) * W + x] =
          Clamp01(0.5f - RoundBoxDistance(x + 0.5f - W / 2.f, y + 0.5f - H / 2.f, hx, hy, r));
  // The floor of 1 keeps the division in the kernel defined. Blur 8 gives sigma 4 and k = 12, so
  // 25 weights.
  const float sigma = std::max(1.f, blur / 2.f);
  const int k = static_cast<int>(std::ceil(sigma * 3));
  std::vector<float> kernel(static_cast<size_t>(2 * k + 1));
  float sum = 0.f;
  for (int i = -k; i <= k; ++i) sum += kernel[static_cast<size_t>(i + k)] = std::exp(-(i * i) / (2 * sigma * sigma));
  // The weights are made to sum to 1, so the blur does not change the strength of areas well
  // inside the shape.
  for (float& v : kernel) v /= sum;
  // A Gaussian can be split into a horizontal and a vertical pass, which costs 2 * (2k + 1) reads
  // a pixel instead of the square of 2k + 1. The passes need separate in and out buffers, because
  // each pixel reads neighbours that must not be blurred yet.
  auto pass = [&](const std::vector<float>& in, std::vector<float>& out, bool horizontal) {
    for (int y = 0; y < H; ++y) {
      for (int x = 0; x < W; ++x) {
        float v = 0.f;
        for (int i = -k; i <= k; ++i) {
          const int sx = horizontal ? x + i : x, sy = horizontal ? y : y + i;
          // Outside the bitmap counts as clear: the weight is dropped and not shared out again, so
          // the shadow goes on fading at the border.
          if (sx < 0 || sy < 0 || sx >= W || sy >= H) continue;
          v += in[static_cast<size_t>(sy) * W + sx] * kernel[static_cast<size_t>(i + k)];
        }
        out[static_cast<size_t>(y) * W + x] = v;
      }
    }
  };
  pass(a, tmp, true);
  pass(tmp, a, false);
  // The callback gets pixel centres such as 3.5, and the cast to size_t cuts them back to the
  // index 3.
  return FillByCoverage(W, H, colour,
                        [&](float x, float y) { return a[static_cast<size_t>(y) * W + static_cast<size_t>(x)]; });
}

Bitmap Circle(int size, float outline, Rgba colour) {
  const float c = size / 2.f;
  return FillByCoverage(size, size, colour,
                        [&](float x, float y) { return Cover(std::hypot(x - c, y - c) - c, outline); });
}

Bitmap Arc(int size, float stroke, Rgba colour) {
  // mid is the radius of the stroke's centre line. Size 64 with stroke 8 gives c = 32 and mid =
  // 28, so the outer edge just touches the bitmap's side.
  const float c = size / 2.f, mid = c - stroke / 2.f;
  // The ring's ends, at angles 0 (right) and 90 degrees (up, y down): the gap between them is the open quarter.
  const float endRightX = c + mid, endRightY = c, endTopX = c, endTopY = c - mid;
  return FillByCoverage(size, size, colour, [&](float x, float y) {
    const float dx = x - c, dy = y - c;
    const bool inGap = dx > 0.f && dy < 0.f;
    // In the open quarter the nearest part of the arc is one of its two ends, so the distance to
    // those points draws the round caps; elsewhere it is the distance to the centre line.
    const float d = inGap ? std::min(std::hypot(x - endRightX, y - endRightY), std::hypot(x - endTopX, y - endTopY))
                          : std::abs(std::hypot(dx, dy) - mid);
    return Cover(d - stroke / 2.f, 0.f);
  });
}

Bitmap Coin(int size, Rgba face, Rgba rim) {
  const float c = size / 2.f;
  // The whole disc is painted in the rim's colour first; the face, with 0.8 of the radius, then
  // leaves a fifth of it showing as the rim.
  Bitmap out = Circle(size, 0.f, rim);
  Over(FillByCoverage(size, size, face,
                      [&](float x, float y) { return Cover(std::hypot(x - c, y - c) - c * 0.8f, 0.f); }),
       &out);
  // The raised inner ring, in the rim's colour, and a white shine on the upper left.
  Over(FillByCoverage(size, size, rim,
                      [&](float x, float y) { return Cover(std::hypot(x - c, y - c) - c * 0.56f, c * 0.09f); }),
       &out);
  const Rgba shine{255, 255, 255, 150};
  Over(FillByCoverage(size, size, shine,
                      [&](float x, float y) {
                        // Stretching x by 1.6 before measuring makes the spot an upright ellipse,
                        // 0.1 c by 0.16 c in half axes.
                        return Cover(std::hypot((x - c * 0.62f) * 1.6f, (y - c * 0.55f)) - c * 0.16f, 0.f);
                      }),
       &out);
  return out;
}

Bitmap Check(int size, float stroke, Rgba colour) {
  const float s = static_cast<float>(size);
  // Corner points as fractions of the size, from the left tip over the low corner to the upper
  // right tip.
  const float ax = 0.2f * s, ay = 0.52f * s, bx = 0.42f * s, by = 0.72f * s, cx = 0.8f * s, cy = 0.3f * s;
  return FillByCoverage(size, size, colour, [&](float x, float y) {
    // Both strokes share the corner b and are merged by distance before coverage is taken, so a
    // translucent colour does not get darker where they overlap.
    const float d = std::min(SegmentDistance(x, y, ax, ay, bx, by), SegmentDistance(x, y, bx, by, cx, cy));
    return Cover(d - stroke / 2.f, 0.f);
  });
}

Bitmap Tail(int w, int h, Rgba colour) {
  // Corners (bitmap y down): the top edge's ends and the point.
  const float ax = 0.f, ay = 0.f, bx = static_cast<float>(w), by = 0.f, cx = 0.12f * w, cy = static_cast<float>(h);
  auto edge = [](float px, float py, float x0, float y0, float x1, float y1) {
    // (nx, ny) is the edge's normal, and its side depends on the direction of travel. The corners
    // must be passed in the order a, c, b, a for the inside to be positive; the reverse order
    // would flip the sign.
    const float nx = y1 - y0, ny = x0 - x1, len = std::hypot(nx, ny);
    return ((px - x0) * nx + (py - y0) * ny) / len;
  };
  return FillByCoverage(w, h, colour, [&](float x, float y) {
    // Inside, every edge's distance is positive; the smallest is the distance to the nearest edge.
    const float d = -std::min({edge(x, y, ax, ay, cx, cy), edge(x, y, cx, cy, bx, by), edge(x, y, bx, by, ax, ay)});
    return Cover(d, 0.f);
  });
}

Bitmap Cross(int size, float stroke, Rgba colour) {
  // Both diagonals run between a quarter and three quarters of the size, and the round caps reach
  // stroke / 2 beyond that.
  const float lo = 0.25f * size, hi = 0.75f * size;
  return FillByCoverage(size, size, colour, [&](float x, float y) {
    const float d = std::min(SegmentDistance(x, y, lo, lo, hi, hi), SegmentDistance(x, y, hi, lo, lo, hi));
    return Cover(d - stroke / 2.f, 0.f);
  });
}

Bitmap Heart(int size, float outline, Rgba colour) {
  // The heart is about 1.71 a wide, so dividing by 1.78 leaves a small margin: at size 64, a is
  // about 36 and the heart about 61 wide.
  const float c = size / 2.f, a = size / 1.78f;
  return FillByCoverage(size, size, colour,
                        [&](float x, float y) { return Cover(HeartDistance(x - c, y - c, a), outline); });
}

Bitmap Pattern(int size, int kind, Rgba colour) {
  const float s = static_cast<float>(size), pi = std::numbers::pi_v<float>;
  return FillByCoverage(size, size, colour, [&](float x, float y) -> float {
    const float u = x / s, v = y / s;  // 0..1 across one tile
    // Position within one of n cells, from -0.5 to 0.5 with 0 in the middle: t = 0.3125 with n = 4
    // gives 1.25 - 1 - 0.5 = -0.25. A whole number of cells per tile is what lets the pattern
    // repeat without a seam.
    auto cell = [](float t, int n) { return t * n - std::floor(t * n) - 0.5f; };
    switch (kind) {
      case 1: {  // diagonal stripes
        // Crossing the tile adds exactly 4 to t, so the stripes meet at the borders. Stripes cover
        // the places further than 0.25 from a period's middle, which is half of each period.
        const float t = (u + v) * 4.f;
        return Clamp01((std::abs(t - std::floor(t) - 0.5f) - 0.25f) * s / 4.f + 0.5f);
      }
      case 2:  // dots
        // s / 4 is a cell's side in pixels and turns cell units into pixels for the soft edge. At
        // size 64 a cell is 16 pixels and a dot's radius 3.2.
        return Clamp01((0.2f - std::hypot(cell(u, 4), cell(v, 4))) * s / 4.f + 0.5f);
      case 3: {  // grid lines
        // The larger offset reaches 0.5 on a cell's border, so this is the distance to the nearest
        // line, and neighbouring cells each draw half of it.
        const float to_line = 0.5f - std::max(std::abs(cell(u, 4)), std::abs(cell(v, 4)));
        return Clamp01((0.07f - to_line) * s / 4.f + 0.5f);
      }
      case 4:  // checker
        return ((static_cast<int>(std::floor(u * 4)) + static_cast<int>(std::floor(v * 4))) % 2) ? 1.f : 0.f;
      case 5: {  // waves
        // The sine makes two full turns across the tile, so the left and right borders join.
        const float t = v * 4.f + 0.15f * std::sin(u * 2 * pi * 2);
        return Clamp01((std::abs(t - std::floor(t) - 0.5f) - 0.3f) * s / 4.f + 0.5f);
      }
      case 6: {  // rings
        // Each of the 2 x 2 cells has its own centre, and r grows by 1 for every quarter of a
        // cell, which is the spacing of the rings.
        const float r = std::hypot(cell(u, 2), cell(v, 2)) * 4.f;
        return Clamp01((std::abs(r - std::floor(r) - 0.5f) - 0.25f) * s / 4.f + 0.5f);
      }
      case 7: {  // crosshatch
        const float a = (u + v) * 4.f, b = (u - v) * 4.f;
        // Two sets of diagonals are measured apart; taking the larger value below covers a pixel
        // that lies on either.
        const float da = std::abs(a - std::floor(a) - 0.5f), db = std::abs(b - std::floor(b) - 0.5f);
        return Clamp01((std::max(da, db) - 0.38f) * s / 4.f + 0.5f);
      }
      case 8: {  // zigzag
        // The absolute value rises and falls once per cell and shifts the bands by up to 0.6 of a
        // period, which makes the zigzag.
        const float t = v * 4.f + std::abs(cell(u, 4)) * 1.2f;
        return Clamp01((std::abs(t - std::floor(t) - 0.5f) - 0.28f) * s / 4.f + 0.5f);
      }
      case 9: {  // small hearts
        const float cu = cell(u, 3), cv = cell(v, 3);
        // Scaled to pixels first, as HeartDistance is in pixels here. A side of 0.4 cells makes
        // the heart about 0.68 of a cell wide, so it does not reach the cell's border.
        return Clamp01(0.5f - HeartDistance(cu * s / 3.f, cv * s / 3.f, s / 3.f * 0.4f));
      }
      case 10: {  // stars (four-pointed sparkles)
        const float cu = std::abs(cell(u, 3)), cv = std::abs(cell(v, 3));
        // Adding square roots bends the sides inwards: the tips lie 0.55 squared, about 0.30, from
        // the centre along the axes, but on the diagonal the edge is at only 0.076 in x and y.
        const float d = std::pow(cu, 0.5f) + std::pow(cv, 0.5f);
        return Clamp01((0.55f - d) * s / 6.f + 0.5f);
      }
      default: {  // 11: confetti squares
        const int i = static_cast<int>(std::floor(u * 4)), j = static_cast<int>(std::floor(v * 4));
        // The cell's indices give a fixed, scattered shift from -0.2 to 0.2. It is halved below,
        // so a square of half side 0.14 reaches at most 0.24 from the middle and stays in its
        // cell.
        const float ox = ((i * 7 + j * 3) % 5) / 10.f - 0.2f, oy = ((i * 3 + j * 5) % 5) / 10.f - 0.2f;
        const float cu = cell(u, 4) - ox * 0.5f, cv = cell(v, 4) - oy * 0.5f;
        return Clamp01((0.14f - std::max(std::abs(cu), std::abs(cv))) * s / 4.f + 0.5f);
      }
    }
  });
}

Bitmap Solid(int w, int h, Rgba colour) {
  return FillByCoverage(w, h, colour, [](float, float) { return 1.f; });
}

namespace {

float CapsuleDistance(float x, float y, float ax, float ay, float bx, float by, float r) {
  return SegmentDistance(x, y, ax, ay, bx, by) - r;
}

// An outlined shape from its signed distance: `rim` wherever the shape is, `fill` inside the rim.
template <class Distance>
Bitmap Outlined(int size, float stroke, Rgba fill, Rgba rim, Distance d) {
  Bitmap out = FillByCoverage(size, size, rim, [&](float x, float y) { return Cover(d(x, y), 0.f); });
  // Adding the stroke moves the edge inwards by that much, so the fill leaves a band of the rim's
  // colour around it.
  Over(FillByCoverage(size, size, fill, [&](float x, float y) { return Cover(d(x, y) + stroke, 0.f); }), &out);
  return out;
}

}  // namespace

Bitmap Finger(int size, float stroke, Rgba colour, Rgba rim) {
  const float s = static_cast<float>(size);
  return Outlined(size, stroke, colour, rim, [&](float x, float y) {
    const float u = x / s, v = y / s;
    const float finger = CapsuleDistance(u, v, 0.42f, 0.15f, 0.42f, 0.6f, 0.11f);
    const float palm = RoundBoxDistance(u - 0.56f, v - 0.72f, 0.25f, 0.2f, 0.12f);
    const float thumb = CapsuleDistance(u, v, 0.34f, 0.74f, 0.2f, 0.58f, 0.09f);
    // The parts are laid out in fractions of the size, so the distance is multiplied by s to be in
    // pixels. Adding half a stroke shrinks the hand, which keeps the outline's outer edge stroke /
    // 2 inside the drawn contour.
    return std::min({finger, palm, thumb}) * s + stroke / 2.f;
  });
}

Bitmap Flower(int size, int kind, float stroke, Rgba colour, Rgba rim) {
  const float s = static_cast<float>(size), pi = std::numbers::pi_v<float>;
  const bool coloured = kind != 1;
  const Rgba white{255, 255, 255, 255};
  // The same areas in both pictures: ground, stem, two leaves, five petals, the heart.
  const Rgba ground = coloured ? Rgba{255, 247, 240, 255} : white;
  const Rgba leafColour = coloured ? Rgba{52, 195, 143, 255} : white;
  const Rgba heartColour = coloured ? Rgba{255, 197, 61, 255} : white;
  const Rgba petalColour = coloured ? colour : white;
  Bitmap out = Solid(size, size, ground);
  const float cx = 0.5f * s, cy = 0.38f * s;
  auto stem = [&](float x, float y) { return SegmentDistance(x, y, cx, cy, cx, 0.92f * s) - 0.025f * s; };
  auto leaves = [&](float x, float y) {
    // Measuring y at 2.2 times its length flattens the disc to a leaf 0.11 s by 0.05 s in half
    // axes.
    const float left = std::hypot((x - 0.38f * s) * 1.0f, (y - 0.74f * s) * 2.2f) - 0.11f * s;
    const float right = std::hypot((x - 0.62f * s) * 1.0f, (y - 0.68f * s) * 2.2f) - 0.11f * s;
    return std::min(left, right);
  };
  auto petals = [&](float x, float y) {
    float d = 1e9f;
    for (int i = 0; i < 5; ++i) {
      // Starts straight up (y is down) and goes on in steps of 72 degrees. Neighbouring petals
      // overlap, and the minimum joins them into one contour without outlines between them.
      const float a = -pi / 2.f + 2.f * pi * static_cast<float>(i) / 5.f;
      const float px = cx + std::cos(a) * 0.17f * s, py = cy + std::sin(a) * 0.17f * s;
      d = std::min(d, std::hypot(x - px, y - py) - 0.12f * s);
    }
    return d;
  };
  auto heart = [&](float x, float y) { return std::hypot(x - cx, y - cy) - 0.09f * s; };
  auto layer = [&](Rgba fill, auto d) {
    // Shrinks the part by half a stroke, as in Finger. At size 400 with stroke 4, the stem's half
    // width of 10 becomes 8, of which 4 is fill.
    Over(Outlined(size, stroke, fill, rim, [&](float x, float y) { return d(x, y) + stroke / 2.f; }), &out);
  };
  // The stem begins at the flower's centre, so the petals and the heart must come after it to
  // cover its upper end.
  layer(leafColour, stem);
  layer(leafColour, leaves);
  layer(petalColour, petals);
  layer(heartColour, heart);
  return out;
}

}  // namespace ui_atlas
