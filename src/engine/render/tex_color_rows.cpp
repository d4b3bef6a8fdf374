#include "engine/render/tex_color_rows.h"

#include <immintrin.h>

#include <algorithm>
#include <atomic>

#include "engine/render/argb_over8.h"
#include "engine/render/simd.h"
#include "engine/render/simd_target.h"

namespace engine::rows {
namespace {

std::atomic<int> g_lane_limit{0};

int CpuLanes() {
  static const int lanes = __builtin_cpu_supports("avx512f") ? 16 : __builtin_cpu_supports("avx2") ? 8 : 4;
  return lanes;
}

constexpr int kMaxColumns = MaxCachedColumns(256);

// One row for the wide kernels, set up by the baseline code below.
struct RowJob {
  const SpanIn& in;
  int count;
  const DrawUniforms& u;
  const sampling::Level& level;
  std::uint8_t* dst;
  int lo, hi;                 // texel columns crossed (before wrapping), hi - lo + 1 of them
  sampling::BilinearTaps ty;  // the row's vertical taps
  bool bounded;               // colour and tint small enough that every product stays finite
  float* columns;             // (hi - lo + 1) * 4 floats
};

// What is left after the wide groups: the per-pixel operations (simd::Bilinear, AlphaOverArgb).
template <TextureFormat F>
void Tail(const RowJob& job, int from) {
  const Sampler& s = job.u.tex[0];
  const SpanIn& in = job.in;
  const __m128 colourV = simd::Load(in.first.color), tintV = simd::Load(job.u.vec[0]);
  for (int i = from; i < job.count; ++i) {
    const float x = static_cast<float>(in.x0 + i);
    const float uu = (in.first.u + in.du * x) * s.scaleU + s.offsetU;
    const float vv = (in.first.v + in.dv * x) * s.scaleV + s.offsetV;
    Color c;
    simd::Store(_mm_mul_ps(_mm_mul_ps(simd::Bilinear<F>(job.level, uu, vv), colourV), tintV), c);
    simd::AlphaOverArgb(c, job.dst + 4 * i);
  }
}

}  // namespace

int RowLanes() {
  const int limit = g_lane_limit.load(std::memory_order_relaxed);
  return limit > 0 ? std::min(limit, CpuLanes()) : CpuLanes();
}
void LimitRowLanes(int lanes) { g_lane_limit.store(lanes, std::memory_order_relaxed); }

// The kernels below are compiled for AVX2 and AVX-512 (simd_target.h) and run only after the checks above.
BRIMVALE_WIDE_BEGIN("avx2")
namespace {

// Columns lo..hi of rows ya/yb, each c(x, ya) * by + c(x, yb) * ay as (r, g, b, a) byte units, 4 floats a column:
// the operations of simd::Column. Two neighbouring columns inside the texture are one vector.
template <TextureFormat F>
void BuildColumns(const sampling::Level& level, int lo, int hi, const sampling::BilinearTaps& ty, float* out) {
  const std::uint8_t* rowA = level.data + static_cast<std::size_t>(ty.ya) * level.w * 4;
  const std::uint8_t* rowB = level.data + static_cast<std::size_t>(ty.yb) * level.w * 4;
  const __m256 ay = _mm256_set1_ps(ty.ay), by = _mm256_set1_ps(ty.by);
  const __m128 ay4 = _mm_set1_ps(ty.ay), by4 = _mm_set1_ps(ty.by);
  auto one = [&](int c) {
    _mm_storeu_ps(out + (c - lo) * 4,
                  simd::Column<F>(level, sampling::WrapIndex(c, level.w, level.wrap), ty.ya, ty.yb, by4, ay4));
  };
  // Columns inside the texture need no wrapping: [inLo, inHi]; the rest (clamped or repeated) one by one.
  const int inLo = std::max(lo, 0), inHi = std::min(hi, level.w - 1);
  int c = lo;
  for (; c <= hi && c < inLo; ++c) one(c);
  for (; c + 1 <= inHi; c += 2) {
    __m256 a = _mm256_cvtepi32_ps(_mm256_cvtepu8_epi32(
        _mm_loadl_epi64(reinterpret_cast<const __m128i*>(rowA + static_cast<std::size_t>(c) * 4))));
    __m256 b = _mm256_cvtepi32_ps(_mm256_cvtepu8_epi32(
        _mm_loadl_epi64(reinterpret_cast<const __m128i*>(rowB + static_cast<std::size_t>(c) * 4))));
    if constexpr (F == TextureFormat::ARGB32) {
      a = _mm256_permute_ps(a, _MM_SHUFFLE(0, 3, 2, 1));
      b = _mm256_permute_ps(b, _MM_SHUFFLE(0, 3, 2, 1));
    }
    _mm256_storeu_ps(out + (c - lo) * 4, _mm256_add_ps(_mm256_mul_ps(a, by), _mm256_mul_ps(b, ay)));
  }
  for (; c <= hi; ++c) one(c);
}

// Four pixels' (r, g, b, a) per 128-bit lane to channel planes, lane by lane.
BRIMVALE_HOT void Transpose(__m256 p0, __m256 p1, __m256 p2, __m256 p3, __m256& r, __m256& g, __m256& b, __m256& a) {
  const __m256 t0 = _mm256_unpacklo_ps(p0, p1), t1 = _mm256_unpackhi_ps(p0, p1);
  const __m256 t2 = _mm256_unpacklo_ps(p2, p3), t3 = _mm256_unpackhi_ps(p2, p3);
  r = _mm256_shuffle_ps(t0, t2, _MM_SHUFFLE(1, 0, 1, 0));
  g = _mm256_shuffle_ps(t0, t2, _MM_SHUFFLE(3, 2, 3, 2));
  b = _mm256_shuffle_ps(t1, t3, _MM_SHUFFLE(1, 0, 1, 0));
  a = _mm256_shuffle_ps(t1, t3, _MM_SHUFFLE(3, 2, 3, 2));
}

// kPlain: colour and tint are both (1, 1, 1, 1), whose products change nothing (x * 1 = x for every float).
template <TextureFormat F, bool kPlain>
void OverAvx2(const RowJob& job) {
  const SpanIn& in = job.in;
  const Sampler& s = job.u.tex[0];
  const int count = job.count, lo = job.lo;
  BuildColumns<F>(job.level, lo, job.hi, job.ty, job.columns);
  const float* columns = job.columns;
  const Color colour = in.first.color, tint = job.u.vec[0];
  const __m256 cr = _mm256_set1_ps(colour.r), cg = _mm256_set1_ps(colour.g), cb = _mm256_set1_ps(colour.b),
               ca = _mm256_set1_ps(colour.a);
  const __m256 tr = _mm256_set1_ps(tint.r), tg = _mm256_set1_ps(tint.g), tb = _mm256_set1_ps(tint.b),
               ta = _mm256_set1_ps(tint.a);
  const __m256 u0 = _mm256_set1_ps(in.first.u), du = _mm256_set1_ps(in.du), su = _mm256_set1_ps(s.scaleU),
               ou = _mm256_set1_ps(s.offsetU), w8 = _mm256_set1_ps(static_cast<float>(job.level.w)),
               half = _mm256_set1_ps(0.5f), one = _mm256_set1_ps(1.0f), zero = _mm256_setzero_ps(),
               inv = _mm256_set1_ps(sampling::kInv255);
  const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7), loV = _mm256_set1_epi32(lo);
  int i = 0;
  for (; i + 8 <= count; i += 8) {
    const __m256 xs = _mm256_cvtepi32_ps(_mm256_add_epi32(_mm256_set1_epi32(in.x0 + i), lanes));
    const __m256 uu = _mm256_add_ps(_mm256_mul_ps(_mm256_add_ps(u0, _mm256_mul_ps(du, xs)), su), ou);
    const __m256 fx = _mm256_sub_ps(_mm256_mul_ps(uu, w8), half);
    __m256i xi = _mm256_cvttps_epi32(fx);
    xi = _mm256_add_epi32(xi, _mm256_castps_si256(_mm256_cmp_ps(_mm256_cvtepi32_ps(xi), fx, _CMP_GT_OQ)));  // floor
    const __m256 ax = _mm256_sub_ps(fx, _mm256_cvtepi32_ps(xi)), bx = _mm256_sub_ps(one, ax);
    alignas(32) int idx[8];
    _mm256_store_si256(reinterpret_cast<__m256i*>(idx), _mm256_slli_epi32(_mm256_sub_epi32(xi, loV), 2));
    // Pixel k's two columns (a | b) are neighbours: one load. Pixels k and k + 4 share a vector for the transposes.
    __m256 aR, aG, aB, aA, bR, bG, bB, bA;
    {
      const __m256 p0 = _mm256_loadu_ps(columns + idx[0]), p4 = _mm256_loadu_ps(columns + idx[4]);
      const __m256 p1 = _mm256_loadu_ps(columns + idx[1]), p5 = _mm256_loadu_ps(columns + idx[5]);
      const __m256 p2 = _mm256_loadu_ps(columns + idx[2]), p6 = _mm256_loadu_ps(columns + idx[6]);
      const __m256 p3 = _mm256_loadu_ps(columns + idx[3]), p7 = _mm256_loadu_ps(columns + idx[7]);
      Transpose(_mm256_permute2f128_ps(p0, p4, 0x20), _mm256_permute2f128_ps(p1, p5, 0x20),
                _mm256_permute2f128_ps(p2, p6, 0x20), _mm256_permute2f128_ps(p3, p7, 0x20), aR, aG, aB, aA);
      Transpose(_mm256_permute2f128_ps(p0, p4, 0x31), _mm256_permute2f128_ps(p1, p5, 0x31),
                _mm256_permute2f128_ps(p2, p6, 0x31), _mm256_permute2f128_ps(p3, p7, 0x31), bR, bG, bB, bA);
    }
    auto mix = [&](__m256 m, __m256 n) {
      return _mm256_mul_ps(_mm256_add_ps(_mm256_mul_ps(m, bx), _mm256_mul_ps(n, ax)), inv);
    };
    auto tinted = [&](__m256 t, __m256 c, __m256 tc) {
      if constexpr (kPlain) return t;
      return _mm256_mul_ps(_mm256_mul_ps(t, c), tc);
    };
    const __m256 sa = _mm256_min_ps(_mm256_max_ps(tinted(mix(aA, bA), ca, ta), zero), one);
    if (job.bounded && _mm256_movemask_ps(_mm256_cmp_ps(sa, zero, _CMP_EQ_OQ)) == 0xFF) continue;
    const __m256 sr = tinted(mix(aR, bR), cr, tr);
    const __m256 sg = tinted(mix(aG, bG), cg, tg);
    const __m256 sb = tinted(mix(aB, bB), cb, tb);
    OverArgb8(sr, sg, sb, sa, job.dst + 4 * i);
  }
  Tail<F>(job, i);
}

}  // namespace
BRIMVALE_WIDE_END
BRIMVALE_WIDE_BEGIN("avx512f")
namespace {

// BuildColumns four columns to a vector.
template <TextureFormat F>
void BuildColumns16(const sampling::Level& level, int lo, int hi, const sampling::BilinearTaps& ty, float* out) {
  const std::uint8_t* rowA = level.data + static_cast<std::size_t>(ty.ya) * level.w * 4;
  const std::uint8_t* rowB = level.data + static_cast<std::size_t>(ty.yb) * level.w * 4;
  const __m512 ay = _mm512_set1_ps(ty.ay), by = _mm512_set1_ps(ty.by);
  const __m128 ay4 = _mm_set1_ps(ty.ay), by4 = _mm_set1_ps(ty.by);
  auto one = [&](int c) {
    _mm_storeu_ps(out + (c - lo) * 4,
                  simd::Column<F>(level, sampling::WrapIndex(c, level.w, level.wrap), ty.ya, ty.yb, by4, ay4));
  };
  const int inLo = std::max(lo, 0), inHi = std::min(hi, level.w - 1);
  int c = lo;
  for (; c <= hi && c < inLo; ++c) one(c);
  for (; c + 3 <= inHi; c += 4) {
    __m512 a = _mm512_cvtepi32_ps(_mm512_cvtepu8_epi32(
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(rowA + static_cast<std::size_t>(c) * 4))));
    __m512 b = _mm512_cvtepi32_ps(_mm512_cvtepu8_epi32(
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(rowB + static_cast<std::size_t>(c) * 4))));
    if constexpr (F == TextureFormat::ARGB32) {
      a = _mm512_permute_ps(a, _MM_SHUFFLE(0, 3, 2, 1));
      b = _mm512_permute_ps(b, _MM_SHUFFLE(0, 3, 2, 1));
    }
    _mm512_storeu_ps(out + (c - lo) * 4, _mm512_add_ps(_mm512_mul_ps(a, by), _mm512_mul_ps(b, ay)));
  }
  for (; c <= hi; ++c) one(c);
}

// Four pixels' (r, g, b, a) per 128-bit lane to channel planes, lane by lane.
BRIMVALE_HOT void Transpose16(__m512 p0, __m512 p1, __m512 p2, __m512 p3, __m512& r, __m512& g, __m512& b, __m512& a) {
  const __m512 t0 = _mm512_unpacklo_ps(p0, p1), t1 = _mm512_unpackhi_ps(p0, p1);
  const __m512 t2 = _mm512_unpacklo_ps(p2, p3), t3 = _mm512_unpackhi_ps(p2, p3);
  r = _mm512_shuffle_ps(t0, t2, _MM_SHUFFLE(1, 0, 1, 0));
  g = _mm512_shuffle_ps(t0, t2, _MM_SHUFFLE(3, 2, 3, 2));
  b = _mm512_shuffle_ps(t1, t3, _MM_SHUFFLE(1, 0, 1, 0));
  a = _mm512_shuffle_ps(t1, t3, _MM_SHUFFLE(3, 2, 3, 2));
}

// Two 8-float vectors as one: x in the low half, y in the high half.
BRIMVALE_HOT __m512 Join(__m256 x, __m256 y) {
  return _mm512_castpd_ps(_mm512_insertf64x4(_mm512_castpd256_pd512(_mm256_castps_pd(x)), _mm256_castps_pd(y), 1));
}

// The source colour of a group of 16 pixels from its columns' channels (a: left column, b: right), blended onto dst
// under `live`: the operations of simd::Bilinear's last step, the tints and simd::AlphaOverArgb, lane by lane.
struct Group16 {
  __m512 aR, aG, aB, aA, bR, bG, bB, bA;
};

template <bool kPlain>
struct Blend16 {
  __m512 cr, cg, cb, ca, tr, tg, tb, ta;
  __m512 half = _mm512_set1_ps(0.5f), one = _mm512_set1_ps(1.0f), zero = _mm512_setzero_ps(),
         k255 = _mm512_set1_ps(255.0f), inv = _mm512_set1_ps(sampling::kInv255);
  __m512i byte = _mm512_set1_epi32(0xFF);
  bool bounded;

  Blend16(const Color& colour, const Color& tint, bool bounded_)
      : cr(_mm512_set1_ps(colour.r)),
        cg(_mm512_set1_ps(colour.g)),
        cb(_mm512_set1_ps(colour.b)),
        ca(_mm512_set1_ps(colour.a)),
        tr(_mm512_set1_ps(tint.r)),
        tg(_mm512_set1_ps(tint.g)),
        tb(_mm512_set1_ps(tint.b)),
        ta(_mm512_set1_ps(tint.a)),
        bounded(bounded_) {}

  BRIMVALE_HOT __m512 Mix(__m512 m, __m512 n, __m512 ax, __m512 bx) const {
    return _mm512_mul_ps(_mm512_add_ps(_mm512_mul_ps(m, bx), _mm512_mul_ps(n, ax)), inv);
  }
  BRIMVALE_HOT __m512 Tinted(__m512 t, __m512 c, __m512 tc) const {
    if constexpr (kPlain) return t;
    return _mm512_mul_ps(_mm512_mul_ps(t, c), tc);
  }
  BRIMVALE_HOT __m512i Out(__m512 src, __m512 dch, __m512 ia) const {
    const __m512 o = _mm512_add_ps(src, _mm512_mul_ps(dch, ia));
    return _mm512_cvttps_epi32(_mm512_add_ps(_mm512_min_ps(_mm512_max_ps(o, zero), k255), half));
  }

  BRIMVALE_HOT void Run(const Group16& g, __m512 ax, __m512 bx, __mmask16 live, std::uint8_t* d) const {
    const __m512 sa = _mm512_min_ps(_mm512_max_ps(Tinted(Mix(g.aA, g.bA, ax, bx), ca, ta), zero), one);
    if (bounded && (_mm512_cmp_ps_mask(sa, zero, _CMP_EQ_OQ) & live) == live) return;
    const __m512 sr = Tinted(Mix(g.aR, g.bR, ax, bx), cr, tr);
    const __m512 sg = Tinted(Mix(g.aG, g.bG, ax, bx), cg, tg);
    const __m512 sb = Tinted(Mix(g.aB, g.bB, ax, bx), cb, tb);
    const __m512 k = _mm512_mul_ps(sa, k255), ia = _mm512_sub_ps(one, sa);
    const __m512i px = _mm512_maskz_loadu_epi32(live, d);
    const __m512 dA = _mm512_cvtepi32_ps(_mm512_and_si512(px, byte));
    const __m512 dR = _mm512_cvtepi32_ps(_mm512_and_si512(_mm512_srli_epi32(px, 8), byte));
    const __m512 dG = _mm512_cvtepi32_ps(_mm512_and_si512(_mm512_srli_epi32(px, 16), byte));
    const __m512 dB = _mm512_cvtepi32_ps(_mm512_srli_epi32(px, 24));
    const __m512i oA = Out(k, dA, ia), oR = Out(_mm512_mul_ps(sr, k), dR, ia);
    const __m512i oG = Out(_mm512_mul_ps(sg, k), dG, ia), oB = Out(_mm512_mul_ps(sb, k), dB, ia);
    const __m512i packed = _mm512_or_si512(_mm512_or_si512(oA, _mm512_slli_epi32(oR, 8)),
                                           _mm512_or_si512(_mm512_slli_epi32(oG, 16), _mm512_slli_epi32(oB, 24)));
    _mm512_mask_storeu_epi32(d, live, packed);
  }
};

// Where the 16 pixels of group i fall: the left column of each (clamped into the row's columns, relative to lo) and
// the horizontal weights, as sampling::Taps computes them.
struct Footprint16 {
  __m512i rel;
  __m512 ax, bx;
  __mmask16 live;
};

BRIMVALE_HOT Footprint16 FootprintAt(const RowJob& job, int i) {
  const SpanIn& in = job.in;
  const Sampler& s = job.u.tex[0];
  const __m512i lanes = _mm512_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
  const __m512 xs = _mm512_cvtepi32_ps(_mm512_add_epi32(_mm512_set1_epi32(in.x0 + i), lanes));
  const __m512 uu =
      _mm512_add_ps(_mm512_mul_ps(_mm512_add_ps(_mm512_set1_ps(in.first.u), _mm512_mul_ps(_mm512_set1_ps(in.du), xs)),
                                  _mm512_set1_ps(s.scaleU)),
                    _mm512_set1_ps(s.offsetU));
  const __m512 fx =
      _mm512_sub_ps(_mm512_mul_ps(uu, _mm512_set1_ps(static_cast<float>(job.level.w))), _mm512_set1_ps(0.5f));
  __m512i xi = _mm512_cvttps_epi32(fx);
  xi = _mm512_mask_sub_epi32(xi, _mm512_cmp_ps_mask(_mm512_cvtepi32_ps(xi), fx, _CMP_GT_OQ), xi, _mm512_set1_epi32(1));
  Footprint16 f;
  f.ax = _mm512_sub_ps(fx, _mm512_cvtepi32_ps(xi));
  f.bx = _mm512_sub_ps(_mm512_set1_ps(1.0f), f.ax);
  f.rel = _mm512_min_epi32(_mm512_max_epi32(_mm512_sub_epi32(xi, _mm512_set1_epi32(job.lo)), _mm512_setzero_si512()),
                           _mm512_set1_epi32(job.hi - 1 - job.lo));
  f.live = job.count - i >= 16 ? __mmask16(0xFFFF) : __mmask16((1u << (job.count - i)) - 1);
  return f;
}

// Rows crossing more columns than they have pixels (minified): columns (r, g, b, a) one after another; pixel k's two
// columns are one 8-float load, pixels k, k + 4, k + 8, k + 12 share a vector for the transposes.
template <TextureFormat F, bool kPlain>
void OverAvx512Packed(const RowJob& job) {
  BuildColumns16<F>(job.level, job.lo, job.hi, job.ty, job.columns);
  const float* columns = job.columns;
  const Blend16<kPlain> blend(job.in.first.color, job.u.vec[0], job.bounded);
  for (int i = 0; i < job.count; i += 16) {
    const Footprint16 f = FootprintAt(job, i);
    alignas(64) int idx[16];
    _mm512_store_si512(idx, _mm512_slli_epi32(f.rel, 2));
    Group16 g;
    __m512 q[8];
    for (int k = 0; k < 4; ++k) {
      const __m512 lowPair = Join(_mm256_loadu_ps(columns + idx[k]), _mm256_loadu_ps(columns + idx[k + 4]));
      const __m512 highPair = Join(_mm256_loadu_ps(columns + idx[k + 8]), _mm256_loadu_ps(columns + idx[k + 12]));
      q[k] = _mm512_shuffle_f32x4(lowPair, highPair, _MM_SHUFFLE(2, 0, 2, 0));      // a of the four pixels
      q[k + 4] = _mm512_shuffle_f32x4(lowPair, highPair, _MM_SHUFFLE(3, 1, 3, 1));  // b of the four pixels
    }
    Transpose16(q[0], q[1], q[2], q[3], g.aR, g.aG, g.aB, g.aA);
    Transpose16(q[4], q[5], q[6], q[7], g.bR, g.bG, g.bB, g.bA);
    blend.Run(g, f.ax, f.bx, f.live, job.dst + 4 * i);
  }
}

// Channel byte kByte of 16 texels as floats.
template <int kByte>
__m512 Channel16(__m512i px) {
  if constexpr (kByte == 3) return _mm512_cvtepi32_ps(_mm512_srli_epi32(px, 24));
  return _mm512_cvtepi32_ps(_mm512_and_si512(_mm512_srli_epi32(px, 8 * kByte), _mm512_set1_epi32(0xFF)));
}

// Columns as four planes (r, g, b, a; `stride` floats apart, column c at c - lo), 16 columns a step; the 32 floats
// after each plane's columns are zero (read by the last group's table loads, never selected).
template <TextureFormat F>
void BuildPlanes16(const RowJob& job, int stride, float* planes) {
  constexpr bool kArgb = F == TextureFormat::ARGB32;
  const sampling::Level& level = job.level;
  const int lo = job.lo, hi = job.hi;
  const std::uint8_t* rowA = level.data + static_cast<std::size_t>(job.ty.ya) * level.w * 4;
  const std::uint8_t* rowB = level.data + static_cast<std::size_t>(job.ty.yb) * level.w * 4;
  const __m512 ay = _mm512_set1_ps(job.ty.ay), by = _mm512_set1_ps(job.ty.by);
  const __m128 ay4 = _mm_set1_ps(job.ty.ay), by4 = _mm_set1_ps(job.ty.by);
  auto one = [&](int c) {
    alignas(16) float v[4];
    _mm_store_ps(v,
                 simd::Column<F>(level, sampling::WrapIndex(c, level.w, level.wrap), job.ty.ya, job.ty.yb, by4, ay4));
    for (int ch = 0; ch < 4; ++ch) planes[ch * stride + (c - lo)] = v[ch];
  };
  const int inLo = std::max(lo, 0), inHi = std::min(hi, level.w - 1);
  int c = lo;
  for (; c <= hi && c < inLo; ++c) one(c);
  for (; c + 15 <= inHi; c += 16) {
    const __m512i pa = _mm512_loadu_si512(rowA + static_cast<std::size_t>(c) * 4);
    const __m512i pb = _mm512_loadu_si512(rowB + static_cast<std::size_t>(c) * 4);
    float* at = planes + (c - lo);
    auto put = [&](int plane, __m512 a, __m512 b) {
      _mm512_storeu_ps(at + plane * stride, _mm512_add_ps(_mm512_mul_ps(a, by), _mm512_mul_ps(b, ay)));
    };
    put(0, Channel16 < kArgb ? 1 : 0 > (pa), Channel16 < kArgb ? 1 : 0 > (pb));
    put(1, Channel16 < kArgb ? 2 : 1 > (pa), Channel16 < kArgb ? 2 : 1 > (pb));
    put(2, Channel16 < kArgb ? 3 : 2 > (pa), Channel16 < kArgb ? 3 : 2 > (pb));
    put(3, Channel16 < kArgb ? 0 : 3 > (pa), Channel16 < kArgb ? 0 : 3 > (pb));
  }
  for (; c <= hi; ++c) one(c);
  const int columnCount = hi - lo + 1;
  for (int ch = 0; ch < 4; ++ch) {
    _mm512_storeu_ps(planes + ch * stride + columnCount, _mm512_setzero_ps());
    _mm512_storeu_ps(planes + ch * stride + columnCount + 16, _mm512_setzero_ps());
  }
}

// Rows crossing at most one column a pixel (magnified): 16 pixels reach at most 17 neighbouring columns, picked from
// two vectors of each plane by a permute; a group that reaches farther (float rounding) gathers instead.
template <TextureFormat F, bool kPlain>
void OverAvx512Planes(const RowJob& job) {
  const int columnCount = job.hi - job.lo + 1;
  const int stride = (columnCount + 32 + 15) / 16 * 16;
  float* planes = job.columns;
  BuildPlanes16<F>(job, stride, planes);
  const Blend16<kPlain> blend(job.in.first.color, job.u.vec[0], job.bounded);
  const __m512i onei = _mm512_set1_epi32(1);
  for (int i = 0; i < job.count; i += 16) {
    const Footprint16 f = FootprintAt(job, i);
    const int first = _mm_cvtsi128_si32(_mm512_castsi512_si128(f.rel));
    const int last = _mm_extract_epi32(_mm512_extracti32x4_epi32(f.rel, 3), 3);
    const int base = std::min(first, last);
    Group16 g;
    __m512* a[4] = {&g.aR, &g.aG, &g.aB, &g.aA};
    __m512* b[4] = {&g.bR, &g.bG, &g.bB, &g.bA};
    if (std::abs(last - first) <= 15) {
      const __m512i ia = _mm512_sub_epi32(f.rel, _mm512_set1_epi32(base)), ib = _mm512_add_epi32(ia, onei);
      for (int ch = 0; ch < 4; ++ch) {
        const float* p = planes + ch * stride + base;
        const __m512 t0 = _mm512_loadu_ps(p), t1 = _mm512_loadu_ps(p + 16);
        *a[ch] = _mm512_permutex2var_ps(t0, ia, t1);
        *b[ch] = _mm512_permutex2var_ps(t0, ib, t1);
      }
    } else {
      const __m512i rb = _mm512_add_epi32(f.rel, onei);
      for (int ch = 0; ch < 4; ++ch) {
        const float* p = planes + ch * stride;
        *a[ch] = _mm512_i32gather_ps(f.rel, p, 4);
        *b[ch] = _mm512_i32gather_ps(rb, p, 4);
      }
    }
    blend.Run(g, f.ax, f.bx, f.live, job.dst + 4 * i);
  }
}

// Glyph rows (Alpha8 reads (255, 255, 255, A)): one plane of alpha columns; the colour channels mix four 255s, the
// same value for every column of the row. Rows of any length, the last group masked.
template <bool kPlain>
void OverAvx512Alpha8(const RowJob& job) {
  const sampling::Level& level = job.level;
  const int lo = job.lo, hi = job.hi, columnCount = hi - lo + 1;
  float* plane = job.columns;
  const std::uint8_t* rowA = level.data + static_cast<std::size_t>(job.ty.ya) * level.w;
  const std::uint8_t* rowB = level.data + static_cast<std::size_t>(job.ty.yb) * level.w;
  for (int c = lo; c <= hi; ++c) {
    const int x = sampling::WrapIndex(c, level.w, level.wrap);
    plane[c - lo] = static_cast<float>(rowA[x]) * job.ty.by + static_cast<float>(rowB[x]) * job.ty.ay;
  }
  _mm512_storeu_ps(plane + columnCount, _mm512_setzero_ps());
  _mm512_storeu_ps(plane + columnCount + 16, _mm512_setzero_ps());
  const __m512 white = _mm512_set1_ps(255.0f * job.ty.by + 255.0f * job.ty.ay);
  const Blend16<kPlain> blend(job.in.first.color, job.u.vec[0], job.bounded);
  const __m512i onei = _mm512_set1_epi32(1);
  for (int i = 0; i < job.count; i += 16) {
    const Footprint16 f = FootprintAt(job, i);
    Group16 g{white, white, white, white, white, white, white, white};
    const int first = _mm_cvtsi128_si32(_mm512_castsi512_si128(f.rel));
    const int last = _mm_extract_epi32(_mm512_extracti32x4_epi32(f.rel, 3), 3);
    const int base = std::min(first, last);
    if (f.live == 0xFFFF && std::abs(last - first) <= 15) {
      const __m512i ia = _mm512_sub_epi32(f.rel, _mm512_set1_epi32(base));
      const __m512 t0 = _mm512_loadu_ps(plane + base), t1 = _mm512_loadu_ps(plane + base + 16);
      g.aA = _mm512_permutex2var_ps(t0, ia, t1);
      g.bA = _mm512_permutex2var_ps(t0, _mm512_add_epi32(ia, onei), t1);
    } else {
      g.aA = _mm512_i32gather_ps(f.rel, plane, 4);
      g.bA = _mm512_i32gather_ps(_mm512_add_epi32(f.rel, onei), plane, 4);
    }
    blend.Run(g, f.ax, f.bx, f.live, job.dst + 4 * i);
  }
}

template <TextureFormat F, bool kPlain>
void OverAvx512(const RowJob& job) {
  if (job.hi - job.lo + 1 <= job.count + 1) {
    OverAvx512Planes<F, kPlain>(job);
  } else {
    OverAvx512Packed<F, kPlain>(job);
  }
}

}  // namespace
BRIMVALE_WIDE_END

namespace {

template <TextureFormat F, bool kPlain>
void RunRow(const RowJob& job, int lanes) {
  if (lanes >= 16) {
    OverAvx512<F, kPlain>(job);
  } else {
    OverAvx2<F, kPlain>(job);
  }
}

}  // namespace

bool TexColorOverWide(const SpanIn& in, int count, const DrawUniforms& u, const sampling::Level& level,
                      std::uint8_t* dst) {
  const int lanes = RowLanes();
  const bool glyphs = level.format == TextureFormat::Alpha8;
  if (in.dv != 0 || count < 1 || lanes < (glyphs ? 16 : 8) || (!glyphs && count < 8)) return false;
  if (!glyphs && level.format != TextureFormat::ARGB32 && level.format != TextureFormat::RGBA32) return false;
  const Sampler& s = u.tex[0];
  auto uAt = [&](int i) { return (in.first.u + in.du * static_cast<float>(in.x0 + i)) * s.scaleU + s.offsetU; };
  const float w = static_cast<float>(level.w);
  const int first = sampling::FloorToInt(uAt(0) * w - 0.5f), last = sampling::FloorToInt(uAt(count - 1) * w - 0.5f);
  const int lo = std::min(first, last), hi = std::max(first, last) + 1;
  const long long columnCount = static_cast<long long>(hi) - lo + 1;
  if (columnCount > MaxCachedColumns(count) || columnCount > kMaxColumns) return false;
  const float vv = (in.first.v + in.dv * static_cast<float>(in.x0)) * s.scaleV + s.offsetV;
  const Color colour = in.first.color, tint = u.vec[0];
  // A pixel whose source alpha is 0 keeps its bytes exactly when the source colour is finite (d * 1 + s * 0 = d);
  // bounded inputs keep every product finite, so such groups of pixels are skipped.
  bool bounded = true;
  for (int k = 0; k < 4; ++k)
    bounded = bounded && std::fabs((&colour.r)[k]) <= 1e15f && std::fabs((&tint.r)[k]) <= 1e15f;
  alignas(64) float columns[kMaxColumns * 4];
  const RowJob job{in, count, u, level, dst, lo, hi, sampling::Taps(level, 0.5f / w, vv), bounded, columns};
  const bool plain = colour == Color::White() && tint == Color::White();
  if (glyphs) {
    plain ? OverAvx512Alpha8<true>(job) : OverAvx512Alpha8<false>(job);
  } else if (level.format == TextureFormat::ARGB32) {
    plain ? RunRow<TextureFormat::ARGB32, true>(job, lanes) : RunRow<TextureFormat::ARGB32, false>(job, lanes);
  } else {
    plain ? RunRow<TextureFormat::RGBA32, true>(job, lanes) : RunRow<TextureFormat::RGBA32, false>(job, lanes);
  }
  return true;
}

}  // namespace engine::rows
