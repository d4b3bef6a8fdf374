/*
 * Samples one texture for a run of columns in a row, deciding the level, format and filter once
 * instead of per pixel. SampleSpan picks the mip level or pair of levels, SampleLevelRow turns the
 * format into a template argument, and LevelRow picks point or bilinear reading. Bilinear rows
 * work on byte values in SSE lanes, with a shorter loop when v is constant. Nothing is kept
 * between calls. The arithmetic follows the scalar sampler's order, because regrouping a float
 * expression could change its last bits.
 */
#include "engine/render/sample_span.h"

#include <algorithm>
#include <cmath>
#include <atomic>
#include <cstdio>

#include "engine/render/simd.h"

namespace engine {
namespace {

// A texel as (r, g, b, a) byte values in four lanes, for every format (the lanes hold what pixel::Read gives).
template <TextureFormat F>
BRIMVALE_HOT __m128 Lanes(const sampling::Level& l, int x, int y) {
  if constexpr (F == TextureFormat::ARGB32 || F == TextureFormat::RGBA32) {
    return simd::TexelRgba<F>(l, x, y);
  } else if constexpr (F == TextureFormat::RGBA4444) {
    // bytes b0 = (b << 4 | a), b1 = (r << 4 | g); each nibble n reads n * 17, exact in floats
    const std::uint8_t* p = l.data + (static_cast<std::size_t>(y) * l.w + x) * 2;
    // _mm_set_epi32 takes the highest lane first, so r, the high nibble of p[1], lands in lane 0
    // and a in lane 3. A nibble of 15 becomes 15 * 17 = 255.
    const __m128i n = _mm_set_epi32(p[0] & 15, p[0] >> 4, p[1] & 15, p[1] >> 4);
    return _mm_mul_ps(_mm_cvtepi32_ps(n), _mm_set1_ps(17.0f));
  } else {
    const Color32 c = sampling::Texel32<F>(l, x, y);
    return _mm_set_ps(static_cast<float>(c.a), static_cast<float>(c.b), static_cast<float>(c.g),
                      static_cast<float>(c.r));
  }
}

// Mixes rows ya and yb of texel column x, with by as the weight of ya and ay that of yb in all
// four lanes. x, ya and yb must already be wrapped into the level.
template <TextureFormat F>
BRIMVALE_HOT __m128 Column(const sampling::Level& l, int x, int ya, int yb, __m128 by, __m128 ay) {
  return _mm_add_ps(_mm_mul_ps(Lanes<F>(l, x, ya), by), _mm_mul_ps(Lanes<F>(l, x, yb), ay));
}

// The texture-space coordinates of column x, computed as the per-pixel road computes them.
BRIMVALE_HOT float SpanU(const Sampler& s, const SpanIn& in, int x) {
  // x is the absolute column, not the index within the span, so a row cut into pieces gets the
  // same floats as an uncut one.
  return (in.first.u + in.du * static_cast<float>(x)) * s.scaleU + s.offsetU;
}
BRIMVALE_HOT float SpanV(const Sampler& s, const SpanIn& in, int x) {
  return (in.first.v + in.dv * static_cast<float>(x)) * s.scaleV + s.offsetV;
}

// Bilinear along a row of constant v: the vertical taps once, each texel column mixed once (sampling::Bilinear's
// operations, column first).
template <TextureFormat F>
void BilinearFlatRow(const sampling::Level& l, const Sampler& s, const SpanIn& in, int count, Color* out) {
  // With dv at zero every column has the same v, so the first one stands for the row. For h = 4
  // and v = 0.5, fy is 1.5, which gives rows 1 and 2 at weight 0.5 each.
  const float fy = SpanV(s, in, in.x0) * static_cast<float>(l.h) - 0.5f;
  const int y0 = sampling::FloorToInt(fy);
  const float ay = fy - static_cast<float>(y0);
  const __m128 ayv = _mm_set1_ps(ay), byv = _mm_set1_ps(1.0f - ay);
  const int ya = sampling::WrapIndex(y0, l.h, l.wrap), yb = sampling::WrapIndex(y0 + 1, l.h, l.wrap);
  const float w = static_cast<float>(l.w);
  bool have = false;
  int columnX = 0;  // the unwrapped left column the two mixed columns belong to
  __m128 left = _mm_setzero_ps(), right = _mm_setzero_ps();
  for (int i = 0; i < count; ++i) {
    const float fx = SpanU(s, in, in.x0 + i) * w - 0.5f;
    const int x0 = sampling::FloorToInt(fx);
    const float ax = fx - static_cast<float>(x0);
    if (!have || x0 != columnX) {
      // A step of one column to the right takes the old right mix as the new left, so this must
      // run before right is overwritten below. Any other change of column mixes both again.
      left = have && x0 == columnX + 1 ? right : Column<F>(l, sampling::WrapIndex(x0, l.w, l.wrap), ya, yb, byv, ayv);
      right = Column<F>(l, sampling::WrapIndex(x0 + 1, l.w, l.wrap), ya, yb, byv, ayv);
      columnX = x0;
      have = true;
    }
    simd::Store(simd::MixColumns(left, right, 1.0f - ax, ax), out[i]);
  }
}

template <TextureFormat F>
void BilinearRow(const sampling::Level& l, const Sampler& s, const SpanIn& in, int count, Color* out) {
  if (in.dv == 0.0f) {
    BilinearFlatRow<F>(l, s, in, count, out);
    return;
  }
  for (int i = 0; i < count; ++i) {
    const int x = in.x0 + i;
    const sampling::BilinearTaps t = sampling::Taps(l, SpanU(s, in, x), SpanV(s, in, x));
    const __m128 ay = _mm_set1_ps(t.ay), by = _mm_set1_ps(t.by);
    simd::Store(
        simd::MixColumns(Column<F>(l, t.xa, t.ya, t.yb, by, ay), Column<F>(l, t.xb, t.ya, t.yb, by, ay), t.bx, t.ax),
        out[i]);
  }
}

template <TextureFormat F>
void PointRow(const sampling::Level& l, const Sampler& s, const SpanIn& in, int count, Color* out) {
  for (int i = 0; i < count; ++i) out[i] = sampling::Point<F>(l, SpanU(s, in, in.x0 + i), SpanV(s, in, in.x0 + i));
}

template <TextureFormat F>
void LevelRow(const sampling::Level& l, bool bilinear, const Sampler& s, const SpanIn& in, int count, Color* out) {
  if (bilinear) BilinearRow<F>(l, s, in, count, out);
  else PointRow<F>(l, s, in, count, out);
}

void SampleLevelRow(const Sampler& s, int level, const SpanIn& in, int count, Color* out) {
  // Rounding lambda can ask for a level past the last: with 4 levels, 3.6 rounds to 4 and is held
  // at 3.
  level = std::clamp(level, 0, s.image.levels - 1);
  const sampling::Level l = sampling::LevelOf(s.image, level);
  const bool bilinear = s.image.filter != FilterMode::Point;
  switch (l.format) {
    case TextureFormat::ARGB32: return LevelRow<TextureFormat::ARGB32>(l, bilinear, s, in, count, out);
    case TextureFormat::RGBA32: return LevelRow<TextureFormat::RGBA32>(l, bilinear, s, in, count, out);
    case TextureFormat::RGB24: return LevelRow<TextureFormat::RGB24>(l, bilinear, s, in, count, out);
    case TextureFormat::Alpha8: return LevelRow<TextureFormat::Alpha8>(l, bilinear, s, in, count, out);
    case TextureFormat::RGBA4444: return LevelRow<TextureFormat::RGBA4444>(l, bilinear, s, in, count, out);
  }
}

}  // namespace

void SampleSpan(const Sampler& s, const SpanIn& in, int count, Color* out) {
  if (count <= 0) return;
  if (s.image.empty()) {
    std::fill_n(out, count, s.missing);
    return;
  }
  const TextureImage& img = s.image;
  if (img.levels <= 1) return SampleLevelRow(s, 0, in, count, out);
  // The choices of Sampler::SampleLambda, made once for the row.
  const float lambda = s.Lambda(in.first.dudx, in.first.dvdx, in.first.dudy, in.first.dvdy);
  // Covers magnified views and the -1000 that Lambda returns for zero derivatives.
  if (lambda <= 0) return SampleLevelRow(s, 0, in, count, out);
  if (!std::isfinite(lambda)) {
    for (int i = 0; i < count; ++i) {
      const int x = in.x0 + i;
      out[i] = s.SampleLambda(in.first.u + in.du * static_cast<float>(x), in.first.v + in.dv * static_cast<float>(x),
                              lambda);
    }
    return;
  }
  if (img.filter != FilterMode::Trilinear)
    return SampleLevelRow(s, static_cast<int>(std::lround(lambda)), in, count, out);
  const int lo = static_cast<int>(std::floor(lambda));
  // At or beyond the last level there is no lo + 1 to blend with.
  if (lo >= img.levels - 1) return SampleLevelRow(s, img.levels - 1, in, count, out);
  // Two level rows blended, chunk by chunk.
  const float t = lambda - static_cast<float>(lo);
  // The lower level's row is written to out itself, and only the other one needs room. A fixed
  // chunk bounds the stack use for any count: 150 pixels run as 64, 64 and 22.
  constexpr int kChunk = 64;
  // Raw bytes avoid constructing 64 Colors that are overwritten anyway; SampleLevelRow fills the
  // first n before the blend reads them.
  alignas(Color) unsigned char storage[sizeof(Color) * kChunk];
  Color* const upper = reinterpret_cast<Color*>(storage);
  for (int done = 0; done < count; done += kChunk) {
    SpanIn part = in;
    part.x0 = in.x0 + done;
    const int n = std::min(kChunk, count - done);
    SampleLevelRow(s, lo, part, n, out + done);
    SampleLevelRow(s, lo + 1, part, n, upper);
    for (int i = 0; i < n; ++i) out[done + i] = Lerp(out[done + i], upper[i], t);
  }
}

}  // namespace engine
