#pragma once

#include <cmath>
#include <cstdint>

#include "engine/render/color.h"
#include "engine/render/texture.h"

namespace engine {

// c / 255 for every byte, so that every path converts exactly alike.
extern const float kByteToFloat[256];

// The texel arithmetic, inline so that the rasteriser's fast row paths compute exactly what Sampler does.
namespace sampling {

inline int WrapIndex(int i, int n, WrapMode wrap) {
  if (wrap == WrapMode::Repeat) {
    i %= n;
    return i < 0 ? i + n : i;
  }
  return i < 0 ? 0 : (i >= n ? n - 1 : i);
}

struct Level {
  const std::uint8_t* data;
  int w, h, bpp;
  TextureFormat format;
  WrapMode wrap;
};

inline Level LevelOf(const TextureImage& img, int level) {
  return {img.data + pixel::LevelOffset(img.format, img.width, img.height, level),
          pixel::LevelSide(img.width, level),
          pixel::LevelSide(img.height, level),
          pixel::BytesPerPixel(img.format),
          img.format,
          img.wrap};
}

#define BRIMVALE_HOT inline __attribute__((always_inline))

// Exact floor for the coordinate range of a texture (no library call).
inline constexpr float kInv255 = 1.0f / 255.0f;

BRIMVALE_HOT int FloorToInt(float f) {
  const int i = static_cast<int>(f);
  return static_cast<float>(i) > f ? i - 1 : i;
}

template <TextureFormat F>
BRIMVALE_HOT Color32 Texel32(const Level& l, int x, int y) {
  constexpr int bpp = pixel::BytesPerPixel(F);
  return pixel::Read(F, l.data + (static_cast<std::size_t>(y) * l.w + x) * bpp);
}

template <TextureFormat F>
BRIMVALE_HOT Color Point(const Level& l, float u, float v) {
  const int x = WrapIndex(FloorToInt(u * static_cast<float>(l.w)), l.w, l.wrap);
  const int y = WrapIndex(FloorToInt(v * static_cast<float>(l.h)), l.h, l.wrap);
  const Color32 c = Texel32<F>(l, x, y);
  return {kByteToFloat[c.r], kByteToFloat[c.g], kByteToFloat[c.b], kByteToFloat[c.a]};
}

// The bilinear footprint of (u, v): the four texel positions and the weights.
struct BilinearTaps {
  int xa, xb, ya, yb;
  float ax, ay, bx, by;
};

BRIMVALE_HOT BilinearTaps Taps(const Level& l, float u, float v) {
  const float fx = u * static_cast<float>(l.w) - 0.5f, fy = v * static_cast<float>(l.h) - 0.5f;
  const int x0 = FloorToInt(fx), y0 = FloorToInt(fy);
  BilinearTaps t;
  t.ax = fx - static_cast<float>(x0), t.ay = fy - static_cast<float>(y0);
  t.bx = 1.0f - t.ax, t.by = 1.0f - t.ay;
  t.xa = WrapIndex(x0, l.w, l.wrap), t.xb = WrapIndex(x0 + 1, l.w, l.wrap);
  t.ya = WrapIndex(y0, l.h, l.wrap), t.yb = WrapIndex(y0 + 1, l.h, l.wrap);
  return t;
}

// Bilinear: the weights apply to the byte values, columns first, and the sum is scaled to 0..1 once:
//   ((c00 * by + c01 * ay) * bx + (c10 * by + c11 * ay) * ax) * (1 / 255.0f), per channel
// (cXY: X = column a/b, Y = row a/b). The SSE forms in simd.h perform exactly these operations lane by lane; the
// column-first order lets a row of an axis-aligned quad mix each texel column once.
template <TextureFormat F>
BRIMVALE_HOT Color Bilinear(const Level& l, float u, float v) {
  const BilinearTaps t = Taps(l, u, v);
  const Color32 c00 = Texel32<F>(l, t.xa, t.ya), c10 = Texel32<F>(l, t.xb, t.ya);
  const Color32 c01 = Texel32<F>(l, t.xa, t.yb), c11 = Texel32<F>(l, t.xb, t.yb);
  auto mix = [&](std::uint8_t p00, std::uint8_t p10, std::uint8_t p01, std::uint8_t p11) {
    return ((static_cast<float>(p00) * t.by + static_cast<float>(p01) * t.ay) * t.bx +
            (static_cast<float>(p10) * t.by + static_cast<float>(p11) * t.ay) * t.ax) *
           kInv255;
  };
  return {mix(c00.r, c10.r, c01.r, c11.r), mix(c00.g, c10.g, c01.g, c11.g), mix(c00.b, c10.b, c01.b, c11.b),
          mix(c00.a, c10.a, c01.a, c11.a)};
}

template <TextureFormat F>
inline Color Filtered(const Level& l, float u, float v, bool bilinear) {
  return bilinear ? Bilinear<F>(l, u, v) : Point<F>(l, u, v);
}

// One level, any format.
inline Color SampleAt(const Level& l, float u, float v, bool bilinear) {
  switch (l.format) {
    case TextureFormat::ARGB32: return Filtered<TextureFormat::ARGB32>(l, u, v, bilinear);
    case TextureFormat::RGBA32: return Filtered<TextureFormat::RGBA32>(l, u, v, bilinear);
    case TextureFormat::RGB24: return Filtered<TextureFormat::RGB24>(l, u, v, bilinear);
    case TextureFormat::Alpha8: return Filtered<TextureFormat::Alpha8>(l, u, v, bilinear);
    case TextureFormat::RGBA4444: return Filtered<TextureFormat::RGBA4444>(l, u, v, bilinear);
  }
  return {};
}

}  // namespace sampling

// Reads a texture's device image at uv * scale + offset (uv 0..1 bottom-left).
//   Point:     texel floor(u * W)
//   Bilinear:  between the 4 texels around (u * W - 0.5, v * H - 0.5), clamped or wrapped
//   Trilinear: bilinear in levels floor(lambda) and floor(lambda) + 1, blended by the fraction
// lambda = log2 of the larger screen-space texel footprint; Point and Bilinear use level round(lambda). Without a
// mip chain level 0 is read. A missing texture reads `missing`.
struct Sampler {
  TextureImage image;
  Color missing = Color::White();
  float scaleU = 1, scaleV = 1, offsetU = 0, offsetV = 0;

  bool present() const { return !image.empty(); }
  // d*: derivatives of the unscaled uv per target pixel (for the level); zero means level 0.
  Color Sample(float u, float v, float dudx = 0, float dvdx = 0, float dudy = 0, float dvdy = 0) const;
  // The level a footprint selects, before rounding (log2 of texels per pixel).
  float Lambda(float dudx, float dvdx, float dudy, float dvdy) const;
  // Sampling at one fixed level (the rasteriser calls this with the level of a whole triangle).
  Color SampleLevel(float u, float v, int level) const;
  Color SampleLambda(float u, float v, float lambda) const;
};

}  // namespace engine
