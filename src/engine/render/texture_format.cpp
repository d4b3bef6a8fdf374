#include "engine/render/texture_format.h"

#include <emmintrin.h>

#include <algorithm>
#include <bit>
#include <cstring>

namespace engine::pixel {

std::string_view FormatName(TextureFormat f) {
  switch (f) {
    case TextureFormat::ARGB32: return "ARGB32";
    case TextureFormat::RGBA32: return "RGBA32";
    case TextureFormat::RGB24: return "RGB24";
    case TextureFormat::Alpha8: return "Alpha8";
    case TextureFormat::RGBA4444: return "RGBA4444";
  }
  return "?";
}

int FullChainLevels(int w, int h) {
  int levels = 1;
  while (w > 1 || h > 1) {
    w = std::max(1, w / 2);
    h = std::max(1, h / 2);
    ++levels;
  }
  return levels;
}

std::size_t LevelBytes(TextureFormat f, int w, int h, int level) {
  return static_cast<std::size_t>(LevelSide(w, level)) * static_cast<std::size_t>(LevelSide(h, level)) *
         static_cast<std::size_t>(BytesPerPixel(f));
}

std::size_t LevelOffset(TextureFormat f, int w, int h, int level) {
  std::size_t offset = 0;
  for (int k = 0; k < level; ++k) offset += LevelBytes(f, w, h, k);
  return offset;
}

std::size_t ChainBytes(TextureFormat f, int w, int h, int levels) { return LevelOffset(f, w, h, levels); }

namespace {

// One row of a byte-channel format where both source columns of every output lie inside the row: the plain form the
// compiler turns into vector code (the general loop below clamps and tests the format per byte).
template <int kBpp>
void DownsampleRowPairs(const std::uint8_t* row0, const std::uint8_t* row1, std::uint8_t* out, int x0, int x1) {
  for (int x = x0; x < x1; ++x) {
    for (int b = 0; b < kBpp; ++b) {
      const unsigned p00 = row0[2 * x * kBpp + b], p01 = row0[(2 * x + 1) * kBpp + b];
      const unsigned p10 = row1[2 * x * kBpp + b], p11 = row1[(2 * x + 1) * kBpp + b];
      out[(x - x0) * kBpp + b] = static_cast<std::uint8_t>((p00 + p01 + p10 + p11 + 2) / 4);
    }
  }
}

bool DownsamplePairs(int bpp, const std::uint8_t* row0, const std::uint8_t* row1, std::uint8_t* out, int x0, int x1) {
  switch (bpp) {
    case 1: DownsampleRowPairs<1>(row0, row1, out, x0, x1); return true;
    case 3: DownsampleRowPairs<3>(row0, row1, out, x0, x1); return true;
    case 4: DownsampleRowPairs<4>(row0, row1, out, x0, x1); return true;
    default: return false;
  }
}

// The paint texture's upload road, millions of pixels at a time: R,G,B,A -> A,R,G,B is one rotation of each 32-bit
// word (little-endian), four words per SSE2 step (byte by byte the compiler left it scalar, and the general loop
// goes through a colour per pixel).
void RotateRgbaToArgb(const std::uint8_t* src, std::uint8_t* dst, std::size_t count) {
  std::size_t i = 0;
  for (; i + 4 <= count; i += 4) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + 4 * i));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + 4 * i),
                     _mm_or_si128(_mm_slli_epi32(v, 8), _mm_srli_epi32(v, 24)));
  }
  for (; i < count; ++i) {
    std::uint32_t v;
    std::memcpy(&v, src + 4 * i, 4);
    v = std::rotl(v, 8);
    std::memcpy(dst + 4 * i, &v, 4);
  }
}

}  // namespace

void DownsampleBox(TextureFormat f, const std::uint8_t* src, int srcW, int srcH, std::uint8_t* dst, int dstW,
                   RectInt rect) {
  const int bpp = BytesPerPixel(f);
  // Outputs whose two source columns both lie inside the row (2x + 1 < srcW) need no clamping.
  const int pairedEnd = std::min(rect.xMax(), srcW / 2);
  for (int y = rect.y; y < rect.yMax(); ++y) {
    const int sy0 = std::min(2 * y, srcH - 1), sy1 = std::min(2 * y + 1, srcH - 1);
    const std::uint8_t* row0 = src + static_cast<std::size_t>(sy0) * srcW * bpp;
    const std::uint8_t* row1 = src + static_cast<std::size_t>(sy1) * srcW * bpp;
    std::uint8_t* out = dst + (static_cast<std::size_t>(y) * dstW + rect.x) * bpp;
    int x = rect.x;
    if (f != TextureFormat::RGBA4444 && pairedEnd > x && DownsamplePairs(bpp, row0, row1, out, x, pairedEnd)) {
      out += static_cast<std::size_t>(pairedEnd - x) * bpp;
      x = pairedEnd;
    }
    for (; x < rect.xMax(); ++x) {
      const int sx0 = std::min(2 * x, srcW - 1) * bpp, sx1 = std::min(2 * x + 1, srcW - 1) * bpp;
      for (int b = 0; b < bpp; ++b) {
        const unsigned p00 = row0[sx0 + b], p01 = row0[sx1 + b], p10 = row1[sx0 + b], p11 = row1[sx1 + b];
        if (f == TextureFormat::RGBA4444) {
          const unsigned hi = ((p00 >> 4) + (p01 >> 4) + (p10 >> 4) + (p11 >> 4) + 2) / 4;
          const unsigned lo = ((p00 & 15) + (p01 & 15) + (p10 & 15) + (p11 & 15) + 2) / 4;
          *out++ = static_cast<std::uint8_t>(hi << 4 | lo);
        } else {
          *out++ = static_cast<std::uint8_t>((p00 + p01 + p10 + p11 + 2) / 4);
        }
      }
    }
  }
}

void Convert(TextureFormat from, const std::uint8_t* src, TextureFormat to, std::uint8_t* dst, std::size_t count) {
  if (from == to) {
    std::memcpy(dst, src, count * static_cast<std::size_t>(BytesPerPixel(from)));
    return;
  }
  if (from == TextureFormat::RGBA32 && to == TextureFormat::ARGB32) {
    RotateRgbaToArgb(src, dst, count);
    return;
  }
  const int sb = BytesPerPixel(from), db = BytesPerPixel(to);
  for (std::size_t i = 0; i < count; ++i) Write(to, dst + i * db, Read(from, src + i * sb));
}

}  // namespace engine::pixel
