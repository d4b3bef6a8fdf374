#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "engine/render/color.h"
#include "engine/render/rect.h"

namespace engine {

// Pixel formats and their byte layouts. Rows are packed, bottom row first; pixel i of a level starts at byte i * bpp.
//   ARGB32   4 B: A, R, G, B
//   RGBA32   4 B: R, G, B, A
//   RGB24    3 B: R, G, B            (reads A = 255)
//   Alpha8   1 B: A                  (reads (255, 255, 255, A), so a tinted glyph keeps its tint)
//   RGBA4444 2 B: byte 2i = B<<4 | A, byte 2i+1 = R<<4 | G (the little-endian 16-bit R<<12 | G<<8 | B<<4 | A);
//                 a nibble n reads 17n; from 8-bit c it stores trunc(c / 255 * 15) computed in float.
enum class TextureFormat { ARGB32, RGBA32, RGB24, Alpha8, RGBA4444 };

enum class FilterMode { Point, Bilinear, Trilinear };
enum class WrapMode { Clamp, Repeat };

// Pure buffer functions: callable from any thread.
namespace pixel {

constexpr int BytesPerPixel(TextureFormat f) {
  switch (f) {
    case TextureFormat::ARGB32:
    case TextureFormat::RGBA32: return 4;
    case TextureFormat::RGB24: return 3;
    case TextureFormat::Alpha8: return 1;
    case TextureFormat::RGBA4444: return 2;
  }
  return 4;
}

std::string_view FormatName(TextureFormat f);

// 8-bit value to a 4-bit nibble, as the 16-bit format stores it.
inline std::uint8_t ToNibble(std::uint8_t c) {
  return static_cast<std::uint8_t>(static_cast<float>(c) / 255.0f * 15.0f);
}

inline Color32 Read(TextureFormat f, const std::uint8_t* p) {
  switch (f) {
    case TextureFormat::ARGB32: return {p[1], p[2], p[3], p[0]};
    case TextureFormat::RGBA32: return {p[0], p[1], p[2], p[3]};
    case TextureFormat::RGB24: return {p[0], p[1], p[2], 255};
    case TextureFormat::Alpha8: return {255, 255, 255, p[0]};
    case TextureFormat::RGBA4444:
      return {static_cast<std::uint8_t>((p[1] >> 4) * 17), static_cast<std::uint8_t>((p[1] & 15) * 17),
              static_cast<std::uint8_t>((p[0] >> 4) * 17), static_cast<std::uint8_t>((p[0] & 15) * 17)};
  }
  return {};
}

inline void Write(TextureFormat f, std::uint8_t* p, Color32 c) {
  switch (f) {
    case TextureFormat::ARGB32: p[0] = c.a, p[1] = c.r, p[2] = c.g, p[3] = c.b; return;
    case TextureFormat::RGBA32: p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a; return;
    case TextureFormat::RGB24: p[0] = c.r, p[1] = c.g, p[2] = c.b; return;
    case TextureFormat::Alpha8: p[0] = c.a; return;
    case TextureFormat::RGBA4444:
      p[0] = static_cast<std::uint8_t>(ToNibble(c.b) << 4 | ToNibble(c.a));
      p[1] = static_cast<std::uint8_t>(ToNibble(c.r) << 4 | ToNibble(c.g));
      return;
  }
}

// Level k of a mip chain is max(1, floor(w / 2^k)) x max(1, floor(h / 2^k)).
constexpr int LevelSide(int side, int level) { return (side >> level) > 0 ? (side >> level) : 1; }
// Levels in a full chain down to 1 x 1.
int FullChainLevels(int w, int h);
std::size_t LevelBytes(TextureFormat f, int w, int h, int level);
// Byte offset of a level inside a chain stored level 0 first.
std::size_t LevelOffset(TextureFormat f, int w, int h, int level);
std::size_t ChainBytes(TextureFormat f, int w, int h, int levels);

// Fills the texels `rect` (in destination texels) of level `dst` from level `src` one larger: the 2 x 2 box
// average (sum + 2) / 4 of each byte (each nibble for RGBA4444), the source clamped at odd edges.
void DownsampleBox(TextureFormat f, const std::uint8_t* src, int srcW, int srcH, std::uint8_t* dst, int dstW,
                   RectInt rect);

// Converts `count` pixels between formats.
void Convert(TextureFormat from, const std::uint8_t* src, TextureFormat to, std::uint8_t* dst, std::size_t count);

}  // namespace pixel
}  // namespace engine
