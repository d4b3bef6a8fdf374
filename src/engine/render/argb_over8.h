#pragma once

// For the wide rows only (blend_rows.cpp, tex_color_rows.cpp). It opens its own AVX2 section (simd_target.h), so
// include it with the other headers, outside any section; call it only from code of an AVX2 (or wider) section.
#include <immintrin.h>

#include <cstdint>

#include "engine/render/simd_target.h"

namespace engine::rows {

BRIMVALE_WIDE_BEGIN("avx2")

// Eight source colours (channel planes in pixel order, sa already clamped to 0..1) over the eight ARGB32 pixels at d:
// the operations of simd::AlphaOverArgb lane by lane, clamp(s * 255 * sa + d * (1 - sa), 0, 255) + 0.5, truncated.
inline __attribute__((always_inline)) void OverArgb8(__m256 r, __m256 g, __m256 b, __m256 sa, std::uint8_t* d) {
  const __m256 zero = _mm256_setzero_ps(), one = _mm256_set1_ps(1.0f), k255 = _mm256_set1_ps(255.0f),
               half = _mm256_set1_ps(0.5f);
  const __m256i byte = _mm256_set1_epi32(0xFF);
  const __m256 k = _mm256_mul_ps(sa, k255), ia = _mm256_sub_ps(one, sa);
  const __m256i px = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d));
  const __m256 dA = _mm256_cvtepi32_ps(_mm256_and_si256(px, byte));
  const __m256 dR = _mm256_cvtepi32_ps(_mm256_and_si256(_mm256_srli_epi32(px, 8), byte));
  const __m256 dG = _mm256_cvtepi32_ps(_mm256_and_si256(_mm256_srli_epi32(px, 16), byte));
  const __m256 dB = _mm256_cvtepi32_ps(_mm256_srli_epi32(px, 24));
  auto out = [&](__m256 s, __m256 dch) {
    const __m256 o = _mm256_add_ps(s, _mm256_mul_ps(dch, ia));
    return _mm256_cvttps_epi32(_mm256_add_ps(_mm256_min_ps(_mm256_max_ps(o, zero), k255), half));
  };
  const __m256i oA = out(k, dA), oR = out(_mm256_mul_ps(r, k), dR);
  const __m256i oG = out(_mm256_mul_ps(g, k), dG), oB = out(_mm256_mul_ps(b, k), dB);
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(d),
                      _mm256_or_si256(_mm256_or_si256(oA, _mm256_slli_epi32(oR, 8)),
                                      _mm256_or_si256(_mm256_slli_epi32(oG, 16), _mm256_slli_epi32(oB, 24))));
}

BRIMVALE_WIDE_END

}  // namespace engine::rows
