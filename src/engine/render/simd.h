#pragma once

// SSE2 (the x86-64 baseline) forms of the hot pixel arithmetic. Each performs, lane by lane, exactly the float
// operations of its scalar counterpart in sampler.h, so the fast rows and the per-pixel path give the same bytes.
#include <emmintrin.h>

#include <cstring>

#include "engine/render/sampler.h"

namespace engine::simd {

// Four bytes to four floats (0..255), lanes in memory order.
BRIMVALE_HOT __m128 LoadBytes(const std::uint8_t* p) {
  std::int32_t raw;
  std::memcpy(&raw, p, 4);
  const __m128i zero = _mm_setzero_si128();
  __m128i v = _mm_cvtsi32_si128(raw);
  v = _mm_unpacklo_epi8(v, zero);
  v = _mm_unpacklo_epi16(v, zero);
  return _mm_cvtepi32_ps(v);
}

// A texel of a 4-byte format as (r, g, b, a) byte values.
template <TextureFormat F>
BRIMVALE_HOT __m128 TexelRgba(const sampling::Level& l, int x, int y) {
  static_assert(F == TextureFormat::ARGB32 || F == TextureFormat::RGBA32);
  const __m128 f = LoadBytes(l.data + (static_cast<std::size_t>(y) * l.w + x) * 4);
  if constexpr (F == TextureFormat::ARGB32) return _mm_shuffle_ps(f, f, _MM_SHUFFLE(0, 3, 2, 1));
  return f;
}

// One texel column of a bilinear tap, mixed vertically: c(x, ya) * by + c(x, yb) * ay (byte units).
template <TextureFormat F>
BRIMVALE_HOT __m128 Column(const sampling::Level& l, int x, int ya, int yb, __m128 by, __m128 ay) {
  return _mm_add_ps(_mm_mul_ps(TexelRgba<F>(l, x, ya), by), _mm_mul_ps(TexelRgba<F>(l, x, yb), ay));
}

// Two mixed columns to the sample: (col_a * bx + col_b * ax) * (1 / 255).
BRIMVALE_HOT __m128 MixColumns(__m128 a, __m128 b, float bx, float ax) {
  return _mm_mul_ps(_mm_add_ps(_mm_mul_ps(a, _mm_set1_ps(bx)), _mm_mul_ps(b, _mm_set1_ps(ax))),
                    _mm_set1_ps(sampling::kInv255));
}

// sampling::Bilinear for 4-byte formats; (r, g, b, a) in 0..1.
template <TextureFormat F>
BRIMVALE_HOT __m128 Bilinear(const sampling::Level& l, float u, float v) {
  const sampling::BilinearTaps t = sampling::Taps(l, u, v);
  const __m128 ay = _mm_set1_ps(t.ay), by = _mm_set1_ps(t.by);
  return MixColumns(Column<F>(l, t.xa, t.ya, t.yb, by, ay), Column<F>(l, t.xb, t.ya, t.yb, by, ay), t.bx, t.ax);
}

BRIMVALE_HOT __m128 Load(const Color& c) { return _mm_loadu_ps(&c.r); }
BRIMVALE_HOT void Store(__m128 v, Color& c) { _mm_storeu_ps(&c.r, v); }

// Source-over onto an ARGB32 pixel, in byte units:
//   sa = clamp01(s.a); rgb = s.rgb * (sa * 255) + d.rgb * (1 - sa); a = sa * 255 + d.a * (1 - sa)
//   each written as trunc(clamp(x, 0, 255) + 0.5).
BRIMVALE_HOT void AlphaOverArgb(const Color& s, std::uint8_t* d) {
  const float sa = s.a > 0.0f ? (s.a < 1.0f ? s.a : 1.0f) : 0.0f;
  const __m128 src = _mm_mul_ps(_mm_set_ps(1.0f, s.b, s.g, s.r), _mm_set1_ps(sa * 255.0f));
  __m128 dst = LoadBytes(d);                                // A, R, G, B
  dst = _mm_shuffle_ps(dst, dst, _MM_SHUFFLE(0, 3, 2, 1));  // R, G, B, A
  __m128 out = _mm_add_ps(src, _mm_mul_ps(dst, _mm_set1_ps(1.0f - sa)));
  out = _mm_min_ps(_mm_max_ps(out, _mm_setzero_ps()), _mm_set1_ps(255.0f));
  __m128i bytes = _mm_cvttps_epi32(_mm_add_ps(out, _mm_set1_ps(0.5f)));
  bytes = _mm_shuffle_epi32(bytes, _MM_SHUFFLE(2, 1, 0, 3));  // A, R, G, B
  bytes = _mm_packs_epi32(bytes, bytes);
  bytes = _mm_packus_epi16(bytes, bytes);
  const std::int32_t packed = _mm_cvtsi128_si32(bytes);
  std::memcpy(d, &packed, 4);
}

}  // namespace engine::simd
