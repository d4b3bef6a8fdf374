#pragma once

#include <cmath>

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
  return {img.data + pixel::LevelOffset(img.format, img.width, img.height, level), pixel::LevelSide(img.width, level),
          pixel::LevelSide(img.height, level), pixel::BytesPerPixel(img.format), img.format, img.wrap};
}

template <TextureFormat F>
inline Color Texel(const Level& l, int x, int y) {
  constexpr int bpp = pixel::BytesPerPixel(F);
  const Color32 c = pixel::Read(F, l.data + (static_cast<std::size_t>(y) * l.w + x) * bpp);
  return {kByteToFloat[c.r], kByteToFloat[c.g], kByteToFloat[c.b], kByteToFloat[c.a]};
}

template <TextureFormat F>
inline Color Point(const Level& l, float u, float v) {
  const int x = WrapIndex(static_cast<int>(std::floor(u * static_cast<float>(l.w))), l.w, l.wrap);
  const int y = WrapIndex(static_cast<int>(std::floor(v * static_cast<float>(l.h))), l.h, l.wrap);
  return Texel<F>(l, x, y);
}

template <TextureFormat F>
inline Color Bilinear(const Level& l, float u, float v) {
  const float fx = u * static_cast<float>(l.w) - 0.5f, fy = v * static_cast<float>(l.h) - 0.5f;
  const float flx = std::floor(fx), fly = std::floor(fy);
  const float ax = fx - flx, ay = fy - fly;
  const int x0 = static_cast<int>(flx), y0 = static_cast<int>(fly);
  const int xa = WrapIndex(x0, l.w, l.wrap), xb = WrapIndex(x0 + 1, l.w, l.wrap);
  const int ya = WrapIndex(y0, l.h, l.wrap), yb = WrapIndex(y0 + 1, l.h, l.wrap);
  const Color c00 = Texel<F>(l, xa, ya), c10 = Texel<F>(l, xb, ya);
  const Color c01 = Texel<F>(l, xa, yb), c11 = Texel<F>(l, xb, yb);
  const float bx = 1.0f - ax, by = 1.0f - ay;
  return {(c00.r * bx + c10.r * ax) * by + (c01.r * bx + c11.r * ax) * ay,
          (c00.g * bx + c10.g * ax) * by + (c01.g * bx + c11.g * ax) * ay,
          (c00.b * bx + c10.b * ax) * by + (c01.b * bx + c11.b * ax) * ay,
          (c00.a * bx + c10.a * ax) * by + (c01.a * bx + c11.a * ax) * ay};
}

template <TextureFormat F>
inline Color Filtered(const Level& l, float u, float v, bool bilinear) {
  return bilinear ? Bilinear<F>(l, u, v) : Point<F>(l, u, v);
}

// One level, any format.
inline Color SampleAt(const Level& l, float u, float v, bool bilinear) {
  switch (l.format) {
    case TextureFormat::ARGB32:
      return Filtered<TextureFormat::ARGB32>(l, u, v, bilinear);
    case TextureFormat::RGBA32:
      return Filtered<TextureFormat::RGBA32>(l, u, v, bilinear);
    case TextureFormat::RGB24:
      return Filtered<TextureFormat::RGB24>(l, u, v, bilinear);
    case TextureFormat::Alpha8:
      return Filtered<TextureFormat::Alpha8>(l, u, v, bilinear);
    case TextureFormat::RGBA4444:
      return Filtered<TextureFormat::RGBA4444>(l, u, v, bilinear);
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
