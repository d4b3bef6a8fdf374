#include "engine/render/blend_rows.h"

#include <immintrin.h>

#include <cmath>
#include <cstring>

#include "engine/render/argb_over8.h"
#include "engine/render/simd.h"
#include "engine/render/simd_target.h"
#include "engine/render/tex_color_rows.h"

namespace engine::rows {
namespace {

// Bitwise alike (a NaN matches itself, 0 and -0 differ), so that one colour gives exactly each pixel's result.
bool AllAlike(const Color* src, int count) {
  static_assert(sizeof(Color) == 16);
  const __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src));
  for (int i = 1; i < count; ++i) {
    const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
    if (_mm_movemask_epi8(_mm_cmpeq_epi8(c, first)) != 0xFFFF) return false;
  }
  return true;
}

bool Finite(const Color& c) {
  return std::isfinite(c.r) && std::isfinite(c.g) && std::isfinite(c.b) && std::isfinite(c.a);
}

// One colour over a row. Alpha (clamped) 1 writes s.rgb * 255 + d * 0 = s.rgb * 255 for any finite d: one value for
// the whole row. Alpha 0 writes s.rgb * 0 + d = d when s is finite: nothing changes.
bool AlikeOver(const Color& s, int count, std::uint8_t* dst) {
  const float sa = s.a > 0.0f ? (s.a < 1.0f ? s.a : 1.0f) : 0.0f;
  if (sa == 0.0f && Finite(s)) return true;
  if (sa != 1.0f) return false;
  std::uint8_t px[4] = {0, 0, 0, 0};
  simd::AlphaOverArgb(s, px);
  std::int32_t packed;
  std::memcpy(&packed, px, 4);
  const __m128i four = _mm_set1_epi32(packed);
  int i = 0;
  for (; i + 4 <= count; i += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + 4 * i), four);
  for (; i < count; ++i) std::memcpy(dst + 4 * i, &packed, 4);
  return true;
}

}  // namespace

BRIMVALE_WIDE_BEGIN("avx2")
namespace {

// Eight colours at a time: the operations of simd::AlphaOverArgb lane by lane.
int OverWide(const Color* src, int count, std::uint8_t* dst) {
  const __m256 zero = _mm256_setzero_ps(), one = _mm256_set1_ps(1.0f);
  int i = 0;
  for (; i + 8 <= count; i += 8) {
    const float* f = &src[i].r;
    const __m256 p0 = _mm256_insertf128_ps(_mm256_castps128_ps256(_mm_loadu_ps(f)), _mm_loadu_ps(f + 16), 1);
    const __m256 p1 = _mm256_insertf128_ps(_mm256_castps128_ps256(_mm_loadu_ps(f + 4)), _mm_loadu_ps(f + 20), 1);
    const __m256 p2 = _mm256_insertf128_ps(_mm256_castps128_ps256(_mm_loadu_ps(f + 8)), _mm_loadu_ps(f + 24), 1);
    const __m256 p3 = _mm256_insertf128_ps(_mm256_castps128_ps256(_mm_loadu_ps(f + 12)), _mm_loadu_ps(f + 28), 1);
    // pixels 0..3 in the low lanes, 4..7 in the high lanes: to channel planes in pixel order
    const __m256 t0 = _mm256_unpacklo_ps(p0, p1), t1 = _mm256_unpackhi_ps(p0, p1);
    const __m256 t2 = _mm256_unpacklo_ps(p2, p3), t3 = _mm256_unpackhi_ps(p2, p3);
    const __m256 r = _mm256_shuffle_ps(t0, t2, _MM_SHUFFLE(1, 0, 1, 0));
    const __m256 g = _mm256_shuffle_ps(t0, t2, _MM_SHUFFLE(3, 2, 3, 2));
    const __m256 b = _mm256_shuffle_ps(t1, t3, _MM_SHUFFLE(1, 0, 1, 0));
    const __m256 a = _mm256_shuffle_ps(t1, t3, _MM_SHUFFLE(3, 2, 3, 2));
    // sa = clamp01(a) as AlphaOverArgb writes it: a > 0 ? (a < 1 ? a : 1) : 0 (NaN gives 0)
    const __m256 sa =
        _mm256_and_ps(_mm256_cmp_ps(a, zero, _CMP_GT_OQ), _mm256_blendv_ps(one, a, _mm256_cmp_ps(a, one, _CMP_LT_OQ)));
    OverArgb8(r, g, b, sa, dst + 4 * i);
  }
  return i;
}

}  // namespace
BRIMVALE_WIDE_END

void AlphaOverRow(const Color* src, int count, std::uint8_t* dst) {
  if (count <= 0) return;
  if (AllAlike(src, count) && AlikeOver(src[0], count, dst)) return;
  int i = RowLanes() >= 8 ? OverWide(src, count, dst) : 0;
  for (; i < count; ++i) simd::AlphaOverArgb(src[i], dst + 4 * i);
}

void ReplaceRow(const Color* src, int count, std::uint8_t* dst) {
  // Color::ToByte lane by lane: v > 0 ? (v < 1 ? v : 1) : 0 (NaN gives 0), then trunc(v * 255 + 0.5).
  const __m128 zero = _mm_setzero_ps(), one = _mm_set1_ps(1.0f), k255 = _mm_set1_ps(255.0f), half = _mm_set1_ps(0.5f);
  for (int i = 0; i < count; ++i) {
    const __m128 v = _mm_loadu_ps(&src[i].r);
    const __m128 c = _mm_and_ps(_mm_cmpgt_ps(v, zero), _mm_min_ps(v, one));
    __m128i bytes = _mm_cvttps_epi32(_mm_add_ps(_mm_mul_ps(c, k255), half));
    bytes = _mm_shuffle_epi32(bytes, _MM_SHUFFLE(2, 1, 0, 3));  // A, R, G, B
    bytes = _mm_packs_epi32(bytes, bytes);
    bytes = _mm_packus_epi16(bytes, bytes);
    const std::int32_t packed = _mm_cvtsi128_si32(bytes);
    std::memcpy(dst + 4 * i, &packed, 4);
  }
}

}  // namespace engine::rows
