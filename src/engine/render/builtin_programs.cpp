/*
 * Computes the colours of the textured programs and registers those programs by name.
 * RegisterBuiltinShaderPrograms wraps the functions in descriptions; BindTexColor fills texture
 * slot 0 and vector slot 0, and the pixel functions read them from there. The same product exists
 * in several shapes: one pixel, a row of colours, a row blended straight into bytes, and a batch
 * of pixels with their own uv. The fast shapes keep the order of multiplications and additions of
 * the slow ones, since reordered float arithmetic can round differently, so a change to the
 * formula has to be made in each shape.
 */
#include "engine/render/builtin_programs.h"

#include <algorithm>
#include <cmath>

#include "engine/render/lit_program.h"
#include "engine/render/material_view.h"
#include "engine/render/shader.h"
#include "engine/render/simd.h"
#include "engine/render/tex_color_rows.h"

namespace engine {
namespace {

// The id is looked up on the first call and kept in the static, so later binds skip the lookup by
// name.
int MainTex() {
  static const int id = Shader::PropertyToID("_MainTex");
  return id;
}
int ColorId() {
  static const int id = Shader::PropertyToID("_Color");
  return id;
}

// Slot 0 of both arrays is the agreement with the pixel functions below. White is the neutral
// factor, so a material without the colour leaves the texture's own colours as they are.
void BindTexColor(const MaterialView& view, DrawUniforms& u) {
  u.tex[0] = view.Texture(MainTex());
  u.vec[0] = view.Vector(ColorId(), Color::White());
}

// The vertex colour in.color is left out here; that is the whole difference from TexColorFragment.
Color UnlitFragment(const FragmentIn& in, const DrawUniforms& u) {
  return u.tex[0].Sample(in.u, in.v, in.dudx, in.dvdx, in.dudy, in.dvdy) * u.vec[0];
}

Color TexColorFragment(const FragmentIn& in, const DrawUniforms& u) {
  return u.tex[0].Sample(in.u, in.v, in.dudx, in.dvdx, in.dudy, in.dvdy) * in.color * u.vec[0];
}

// A row along which v is constant (an axis-aligned quad): the vertical mix of each texel column the row crosses is
// computed once, then each pixel mixes two columns. Same operations as simd::Bilinear; false when the row crosses
// more columns than it has pixels (minified), where the direct form is cheaper.
template <TextureFormat F>
bool TexColorRowCached(const SpanIn& in, int count, const DrawUniforms& u, const sampling::Level& level, Color* out) {
  // Bounds the stack array below; a row that needs more columns is declined before anything is
  // written to out.
  constexpr int kMaxColumns = 260;
  const Sampler& s = u.tex[0];
  // Each position is worked out from the pixel's index, not by adding du repeatedly, so rounding
  // errors do not build up along the row.
  auto uAt = [&](int i) { return (in.first.u + in.du * static_cast<float>(in.x0 + i)) * s.scaleU + s.offsetU; };
  const float w = static_cast<float>(level.w);
  // Texel centres lie at half steps, hence the - 0.5: with w = 64 and u = 0.25 the position is
  // 15.5, which lies between columns 15 and 16 with weight 0.5 each.
  const int first = sampling::FloorToInt(uAt(0) * w - 0.5f), last = sampling::FloorToInt(uAt(count - 1) * w - 0.5f);
  // A mirrored row has u falling from left to right, so the ends are sorted first. The + 1 makes
  // room for the right-hand neighbour of the last column.
  const int lo = std::min(first, last), hi = std::max(first, last) + 1;
  // At one texel per pixel, 10 pixels starting at column 3 end at column 12, so lo = 3, hi = 13
  // and the 11 columns pass the limit of 12.
  if (hi - lo + 1 > count + 2 || hi - lo + 1 > kMaxColumns) return false;
  const float vv = (in.first.v + in.dv * static_cast<float>(in.x0)) * s.scaleV + s.offsetV;
  // Only the vertical results (ya, yb, ay, by) are used, so the u passed here is just a
  // placeholder.
  const sampling::BilinearTaps ty = sampling::Taps(level, 0.5f / w, vv);
  const __m128 ay = _mm_set1_ps(ty.ay), by = _mm_set1_ps(ty.by);
  __m128 columns[kMaxColumns];
  // Slots are numbered by the unwrapped column and only the fetch wraps. A row that crosses the
  // texture's edge therefore still finds its neighbours side by side in the array.
  for (int c = lo; c <= hi; ++c)
    columns[c - lo] = simd::Column<F>(level, sampling::WrapIndex(c, level.w, level.wrap), ty.ya, ty.yb, by, ay);
  const __m128 colour = simd::Load(in.first.color), tint = simd::Load(u.vec[0]);
  for (int i = 0; i < count; ++i) {
    // This must stay the same expression as the one that gave first and last: it moves one way
    // along the row, so x0 stays within lo..hi - 1 and both lookups hit filled slots.
    const float fx = uAt(i) * w - 0.5f;
    const int x0 = sampling::FloorToInt(fx);
    const float ax = fx - static_cast<float>(x0);
    const __m128 t = simd::MixColumns(columns[x0 - lo], columns[x0 + 1 - lo], 1.0f - ax, ax);
    simd::Store(_mm_mul_ps(_mm_mul_ps(t, colour), tint), out[i]);
  }
  return true;
}

// The sprite row (tex * colour * _Color) fused with simd::AlphaOverArgb, four pixels at a time in channel planes:
// lane by lane the same operations as simd::Bilinear and AlphaOverArgb, so the same bytes. Rows along which v is
// constant (axis-aligned quads) mix each texel column vertically once when the row crosses at most about two columns
// a pixel (rows::MaxCachedColumns), eight pixels at a time where the processor has AVX2, or per pixel otherwise; other
// rows take the full taps per pixel.
template <TextureFormat F>
bool TexColorRowOver(const SpanIn& in, int count, const DrawUniforms& u, std::uint8_t* dst) {
  constexpr int kMaxColumns = rows::MaxCachedColumns(256);
  const Sampler& s = u.tex[0];
  // The main loop takes four pixels at a time, so shorter rows are declined, as is point
  // filtering, which does not mix texels.
  if (!s.present() || s.image.filter == FilterMode::Point || count < 4) return false;
  // Trilinear filtering over several levels would have to mix two of them, while the code below
  // reads a single level. With one level it equals bilinear.
  if (s.image.filter == FilterMode::Trilinear && s.image.levels > 1) return false;
  const sampling::Level level = sampling::LevelOf(s.image, in.level);
  // The wide version gets the first try; the four-lane code below runs only when it declines the
  // row.
  if (rows::TexColorOverWide(in, count, u, level, dst)) return true;
  auto uAt = [&](int i) { return (in.first.u + in.du * static_cast<float>(in.x0 + i)) * s.scaleU + s.offsetU; };
  auto vAt = [&](int i) { return (in.first.v + in.dv * static_cast<float>(in.x0 + i)) * s.scaleV + s.offsetV; };
  const float w = static_cast<float>(level.w);
  // General stands unless dv is exactly zero; in that mode ty, ay, by and columns are not read.
  enum class Mode { Cached, Row, General } mode = Mode::General;
  int lo = 0;
  sampling::BilinearTaps ty{};
  __m128 ay = _mm_setzero_ps(), by = _mm_setzero_ps();
  __m128 columns[kMaxColumns];
  if (in.dv == 0) {
    ty = sampling::Taps(level, 0.5f / w, vAt(0));
    ay = _mm_set1_ps(ty.ay), by = _mm_set1_ps(ty.by);
    const int first = sampling::FloorToInt(uAt(0) * w - 0.5f), last = sampling::FloorToInt(uAt(count - 1) * w - 0.5f);
    lo = std::min(first, last);
    const int hi = std::max(first, last) + 1;
    // Widened before subtracting, so that a range from a far negative to a far positive column
    // cannot overflow int.
    const long long columns_crossed = static_cast<long long>(hi) - lo + 1;
    // The first limit weighs the cost against the row's length, the second keeps the fill within
    // the array. Failing either still leaves the vertical weights shared by the row.
    mode =
        (columns_crossed <= rows::MaxCachedColumns(count) && columns_crossed <= kMaxColumns) ? Mode::Cached : Mode::Row;
    if (mode == Mode::Cached)
      for (int c = lo; c <= hi; ++c)
        columns[c - lo] = simd::Column<F>(level, sampling::WrapIndex(c, level.w, level.wrap), ty.ya, ty.yb, by, ay);
  }

  // The whole row takes the first pixel's colour; only u and v advance along a span.
  const Color colour = in.first.color, tint = u.vec[0];
  const __m128 cr = _mm_set1_ps(colour.r), cg = _mm_set1_ps(colour.g), cb = _mm_set1_ps(colour.b),
               ca = _mm_set1_ps(colour.a);
  const __m128 tr = _mm_set1_ps(tint.r), tg = _mm_set1_ps(tint.g), tb = _mm_set1_ps(tint.b), ta = _mm_set1_ps(tint.a);
  const __m128 u0 = _mm_set1_ps(in.first.u), du = _mm_set1_ps(in.du), su = _mm_set1_ps(s.scaleU),
               ou = _mm_set1_ps(s.offsetU), w4 = _mm_set1_ps(w), half = _mm_set1_ps(0.5f), one = _mm_set1_ps(1.0f),
               zero = _mm_setzero_ps(), k255 = _mm_set1_ps(255.0f), inv = _mm_set1_ps(sampling::kInv255);
  const __m128i lanes = _mm_setr_epi32(0, 1, 2, 3), zeroi = _mm_setzero_si128();
  int i = 0;
  for (; i + 4 <= count; i += 4) {
    __m128 a[4], b[4], ax;
    if (mode != Mode::General) {
      const __m128 xs = _mm_cvtepi32_ps(_mm_add_epi32(_mm_set1_epi32(in.x0 + i), lanes));
      const __m128 uu = _mm_add_ps(_mm_mul_ps(_mm_add_ps(u0, _mm_mul_ps(du, xs)), su), ou);
      const __m128 fx = _mm_sub_ps(_mm_mul_ps(uu, w4), half);
      // The conversion truncates towards zero, which is wrong for negative positions. The
      // comparison gives -1 in lanes where the result came out too high: -0.25 truncates to 0, is
      // corrected to -1, and ax becomes 0.75.
      __m128i xi = _mm_cvttps_epi32(fx);
      xi = _mm_add_epi32(xi, _mm_castps_si128(_mm_cmpgt_ps(_mm_cvtepi32_ps(xi), fx)));  // floor
      ax = _mm_sub_ps(fx, _mm_cvtepi32_ps(xi));
      alignas(16) int idx[4];
      _mm_store_si128(reinterpret_cast<__m128i*>(idx), xi);
      // Column reads go through memory one pixel at a time, so the indices leave the vector
      // register here. a takes the left column of each pixel and b the right one.
      for (int k = 0; k < 4; ++k) {
        if (mode == Mode::Cached) {
          a[k] = columns[idx[k] - lo], b[k] = columns[idx[k] + 1 - lo];
        } else {
          a[k] = simd::Column<F>(level, sampling::WrapIndex(idx[k], level.w, level.wrap), ty.ya, ty.yb, by, ay);
          b[k] = simd::Column<F>(level, sampling::WrapIndex(idx[k] + 1, level.w, level.wrap), ty.ya, ty.yb, by, ay);
        }
      }
    } else {
      // Both uv coordinates change along the row, so each pixel has its own vertical weights as
      // well; only the horizontal ones are gathered for the shared mix below.
      alignas(16) float axs[4];
      for (int k = 0; k < 4; ++k) {
        const sampling::BilinearTaps t = sampling::Taps(level, uAt(i + k), vAt(i + k));
        const __m128 pay = _mm_set1_ps(t.ay), pby = _mm_set1_ps(t.by);
        a[k] = simd::Column<F>(level, t.xa, t.ya, t.yb, pby, pay);
        b[k] = simd::Column<F>(level, t.xb, t.ya, t.yb, pby, pay);
        axs[k] = t.ax;
      }
      ax = _mm_load_ps(axs);
    }
    const __m128 bx = _mm_sub_ps(one, ax);
    // Until here a[k] and b[k] each belong to one pixel. ax holds one weight per pixel, so pixels
    // have to lie across the lanes before the horizontal mix.
    _MM_TRANSPOSE4_PS(a[0], a[1], a[2], a[3]);  // r, g, b, a planes
    _MM_TRANSPOSE4_PS(b[0], b[1], b[2], b[3]);
    auto mix = [&](__m128 p, __m128 q) { return _mm_mul_ps(_mm_add_ps(_mm_mul_ps(p, bx), _mm_mul_ps(q, ax)), inv); };
    const __m128 sr = _mm_mul_ps(_mm_mul_ps(mix(a[0], b[0]), cr), tr);
    const __m128 sg = _mm_mul_ps(_mm_mul_ps(mix(a[1], b[1]), cg), tg);
    const __m128 sb = _mm_mul_ps(_mm_mul_ps(mix(a[2], b[2]), cb), tb);
    // Only alpha is clamped before blending; the colours are clamped after it. The operand order
    // matters: _mm_max_ps returns its second operand when one is NaN, so a NaN alpha becomes 0.
    const __m128 sa = _mm_min_ps(_mm_max_ps(_mm_mul_ps(_mm_mul_ps(mix(a[3], b[3]), ca), ta), zero), one);
    // k applies alpha and the step from 0..1 to 0..255 at once. A red of 1 with alpha 0.5 over a
    // byte of 100 gives 127.5 + 50 = 177.5, and the added half makes it 178.
    const __m128 k = _mm_mul_ps(sa, k255), ia = _mm_sub_ps(one, sa);
    std::uint8_t* d = dst + 4 * i;
    const __m128i px = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d));
    const __m128i lo16 = _mm_unpacklo_epi8(px, zeroi), hi16 = _mm_unpackhi_epi8(px, zeroi);
    // Up to the transpose these four names hold pixels 0 to 3, each in the order A, R, G, B,
    // widened from bytes to floats.
    __m128 dA = _mm_cvtepi32_ps(_mm_unpacklo_epi16(lo16, zeroi)), dR = _mm_cvtepi32_ps(_mm_unpackhi_epi16(lo16, zeroi));
    __m128 dG = _mm_cvtepi32_ps(_mm_unpacklo_epi16(hi16, zeroi)), dB = _mm_cvtepi32_ps(_mm_unpackhi_epi16(hi16, zeroi));
    _MM_TRANSPOSE4_PS(dA, dR, dG, dB);  // a, r, g, b planes
    // Clamping before the half is added keeps the value within 0.5..255.5, so the later truncation
    // rounds to nearest and stays in a byte.
    auto out = [&](__m128 src, __m128 dch) {
      const __m128 o = _mm_add_ps(src, _mm_mul_ps(dch, ia));
      return _mm_add_ps(_mm_min_ps(_mm_max_ps(o, zero), k255), half);
    };
    // Alpha blends as a channel whose source value is 1: over an opaque pixel it stays 255, and
    // alpha 0.5 over 0 gives 128.
    __m128 oA = out(_mm_mul_ps(one, k), dA), oR = out(_mm_mul_ps(sr, k), dR);
    __m128 oG = out(_mm_mul_ps(sg, k), dG), oB = out(_mm_mul_ps(sb, k), dB);
    _MM_TRANSPOSE4_PS(oA, oR, oG, oB);  // back to one pixel per vector: A, R, G, B
    // The values already fit in 0..255, so the saturation of both packing steps changes nothing.
    const __m128i p01 = _mm_packs_epi32(_mm_cvttps_epi32(oA), _mm_cvttps_epi32(oR));
    const __m128i p23 = _mm_packs_epi32(_mm_cvttps_epi32(oG), _mm_cvttps_epi32(oB));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d), _mm_packus_epi16(p01, p23));
  }
  const __m128 colourV = simd::Load(colour), tintV = simd::Load(tint);
  // Takes the last one to three pixels: a count of 10 leaves pixels 8 and 9. They use full taps in
  // every mode.
  for (; i < count; ++i) {
    Color c;
    simd::Store(_mm_mul_ps(_mm_mul_ps(simd::Bilinear<F>(level, uAt(i), vAt(i)), colourV), tintV), c);
    simd::AlphaOverArgb(c, dst + 4 * i);
  }
  return true;
}

// Blends a row directly into the destination bytes, or returns false for a format or filter it
// does not handle. The format is resolved once here, so the row code is compiled for each format
// and does not test it per pixel.
bool TexColorSpanOver(const SpanIn& in, int count, const DrawUniforms& u, std::uint8_t* dst) {
  switch (u.tex[0].image.format) {
    case TextureFormat::ARGB32: return u.tex[0].present() && TexColorRowOver<TextureFormat::ARGB32>(in, count, u, dst);
    case TextureFormat::RGBA32: return u.tex[0].present() && TexColorRowOver<TextureFormat::RGBA32>(in, count, u, dst);
    // Alpha8 has no four-lane version, so the filter checks are repeated here and the answer of
    // the wide version is final.
    case TextureFormat::Alpha8: {
      const Sampler& s = u.tex[0];
      if (!s.present() || s.image.filter == FilterMode::Point) return false;
      if (s.image.filter == FilterMode::Trilinear && s.image.levels > 1) return false;
      return rows::TexColorOverWide(in, count, u, sampling::LevelOf(s.image, in.level), dst);
    }
    default: return false;
  }
}

// Fills a row of unblended colours from one level, trying the cheapest method first. Its caller
// has already ruled out trilinear filtering over several levels, so any filter other than Point
// can be treated as bilinear.
template <TextureFormat F>
void TexColorSpanOf(const SpanIn& in, int count, const DrawUniforms& u, Color* out) {
  const Sampler& s = u.tex[0];
  const sampling::Level level = sampling::LevelOf(s.image, in.level);
  const bool bilinear = s.image.filter != FilterMode::Point;
  if constexpr (F == TextureFormat::ARGB32 || F == TextureFormat::RGBA32) {
    // The cached form declines before its first store, so the loop below can then fill the row
    // from the start.
    if (bilinear && in.dv == 0 && count > 1 && TexColorRowCached<F>(in, count, u, level, out)) return;
    if (bilinear) {
      const __m128 colour = simd::Load(in.first.color), tint = simd::Load(u.vec[0]);
      for (int i = 0; i < count; ++i) {
        const float x = static_cast<float>(in.x0 + i);
        const float uu = (in.first.u + in.du * x) * s.scaleU + s.offsetU;
        const float vv = (in.first.v + in.dv * x) * s.scaleV + s.offsetV;
        simd::Store(_mm_mul_ps(_mm_mul_ps(simd::Bilinear<F>(level, uu, vv), colour), tint), out[i]);
      }
      return;
    }
  }
  // Scalar path for point filtering in any format and for bilinear filtering in the formats
  // without a vector sampler.
  const Color colour = in.first.color, color2 = u.vec[0];
  for (int i = 0; i < count; ++i) {
    const float x = static_cast<float>(in.x0 + i);
    const float uu = (in.first.u + in.du * x) * s.scaleU + s.offsetU;
    const float vv = (in.first.v + in.dv * x) * s.scaleV + s.offsetV;
    const Color t = bilinear ? sampling::Bilinear<F>(level, uu, vv) : sampling::Point<F>(level, uu, vv);
    out[i] = t * colour * color2;
  }
}

// Chooses between the per-pixel form and a row function compiled for the texture's format.
// Presence is tested before the image's fields are used.
void TexColorSpan(const SpanIn& in, int count, const DrawUniforms& u, Color* out) {
  const Sampler& s = u.tex[0];
  const bool simple = s.present() && !(s.image.filter == FilterMode::Trilinear && s.image.levels > 1);
  if (!simple) {  // missing texture or trilinear: the per-pixel form
    // The copy carries the first pixel's colour and uv derivatives to the whole row; just the
    // position changes.
    FragmentIn f = in.first;
    for (int i = 0; i < count; ++i) {
      const float x = static_cast<float>(in.x0 + i);
      f.u = in.first.u + in.du * x;
      f.v = in.first.v + in.dv * x;
      f.px = (x + 0.5f) * in.invWidth;
      out[i] = TexColorFragment(f, u);
    }
    return;
  }
  // A format without a case would leave out unwritten, so a new one needs an entry here and in the
  // switches of TexColorGather and AreaPixels.
  switch (s.image.format) {
    case TextureFormat::ARGB32: return TexColorSpanOf<TextureFormat::ARGB32>(in, count, u, out);
    case TextureFormat::RGBA32: return TexColorSpanOf<TextureFormat::RGBA32>(in, count, u, out);
    case TextureFormat::RGB24: return TexColorSpanOf<TextureFormat::RGB24>(in, count, u, out);
    case TextureFormat::Alpha8: return TexColorSpanOf<TextureFormat::Alpha8>(in, count, u, out);
    case TextureFormat::RGBA4444: return TexColorSpanOf<TextureFormat::RGBA4444>(in, count, u, out);
  }
}

// The batch form of Unlit (kColour false) and of the tex * colour * _Color programs: the level is the triangle's,
// chosen once, and each pixel reads it straight through the format's sampler, as Sampler::Sample would.
template <bool kColour>
Color TexColorOne(const FragmentIn& in, const DrawUniforms& u) {
  return kColour ? TexColorFragment(in, u) : UnlitFragment(in, u);
}

// Reads u and v per pixel from arrays, so the pixels need not lie in one row. With kColour false
// the vertex colours are not touched at all.
template <TextureFormat F, bool kColour>
void GatherOf(const GatherIn& in, int count, const DrawUniforms& u, const sampling::Level& level, Color* out) {
  const Sampler& s = u.tex[0];
  const bool bilinear = s.image.filter != FilterMode::Point;
  const Color tint = u.vec[0];
  if constexpr (F == TextureFormat::ARGB32 || F == TextureFormat::RGBA32) {
    if (bilinear) {  // lane by lane the operations of sampling::Bilinear and of Color's products
      const __m128 tintV = simd::Load(tint), flat = simd::Load(in.color);
      for (int i = 0; i < count; ++i) {
        const float uu = in.u[i] * s.scaleU + s.offsetU, vv = in.v[i] * s.scaleV + s.offsetV;
        const __m128 t = simd::Bilinear<F>(level, uu, vv);
        if constexpr (kColour) {
          // A null colors array means that the batch shares in.color.
          const __m128 colour = in.colors ? simd::Load(in.colors[i]) : flat;
          simd::Store(_mm_mul_ps(_mm_mul_ps(t, colour), tintV), out[i]);
        } else {
          simd::Store(_mm_mul_ps(t, tintV), out[i]);
        }
      }
      return;
    }
  }
  for (int i = 0; i < count; ++i) {
    const float uu = in.u[i] * s.scaleU + s.offsetU, vv = in.v[i] * s.scaleV + s.offsetV;
    const Color t = bilinear ? sampling::Bilinear<F>(level, uu, vv) : sampling::Point<F>(level, uu, vv);
    if constexpr (kColour) {
      out[i] = t * (in.colors ? in.colors[i] : in.color) * tint;
    } else {
      out[i] = t * tint;
    }
  }
}

// Settles the level for the whole batch, which works because its pixels share one set of uv
// derivatives, then hands over to the loop for the format.
template <bool kColour>
void TexColorGather(const GatherIn& in, int count, const DrawUniforms& u, Color* out) {
  const Sampler& s = u.tex[0];
  int levelIndex = 0;
  bool simple = s.present();
  if (simple && s.image.levels > 1) {
    // A lambda of 0 or less means the texture is not shrunk, so level 0 serves, even with
    // trilinear filtering. Otherwise it is rounded to the nearest level and held to the last: with
    // 3 levels, 1.4 gives level 1 and 2.6 gives 3, clamped to 2.
    const float lambda = s.Lambda(in.dudx, in.dvdx, in.dudy, in.dvdy);
    if (lambda > 0) {
      if (s.image.filter == FilterMode::Trilinear) simple = false;
      else levelIndex = std::clamp(static_cast<int>(std::lround(lambda)), 0, s.image.levels - 1);
    }
  }
  if (!simple) {  // missing texture or between two levels: the per-pixel form
    // Only the fields that the two fragment functions read are filled in; a fragment that used
    // another one would need it set here too.
    FragmentIn f;
    f.dudx = in.dudx, f.dvdx = in.dvdx, f.dudy = in.dudy, f.dvdy = in.dvdy;
    for (int i = 0; i < count; ++i) {
      f.u = in.u[i], f.v = in.v[i];
      f.color = in.colors ? in.colors[i] : in.color;
      out[i] = TexColorOne<kColour>(f, u);
    }
    return;
  }
  const sampling::Level level = sampling::LevelOf(s.image, levelIndex);
  switch (s.image.format) {
    case TextureFormat::ARGB32: return GatherOf<TextureFormat::ARGB32, kColour>(in, count, u, level, out);
    case TextureFormat::RGBA32: return GatherOf<TextureFormat::RGBA32, kColour>(in, count, u, level, out);
    case TextureFormat::RGB24: return GatherOf<TextureFormat::RGB24, kColour>(in, count, u, level, out);
    case TextureFormat::Alpha8: return GatherOf<TextureFormat::Alpha8, kColour>(in, count, u, level, out);
    case TextureFormat::RGBA4444: return GatherOf<TextureFormat::RGBA4444, kColour>(in, count, u, level, out);
  }
}

// Area sampling: a texture without a mip chain seen smaller than its texels averages a grid of bilinear taps spread
// over the pixel's footprint (the parallelogram of the uv derivatives), up to kAreaTaps a side; enlarged, or with a
// mip chain, it samples as Unlit does.
constexpr int kAreaTaps = 4;

// Gives the number of taps for one screen axis from the texels a one-pixel step crosses. A du of
// 0.01 on a 256 wide texture at scale 1 is 2.56 texels, so 3 taps; 10 texels are capped at
// kAreaTaps.
int AreaTapsAlong(float du, float dv, const Sampler& s) {
  const float texels = std::max(std::fabs(du * static_cast<float>(s.image.width) * s.scaleU),
                                std::fabs(dv * static_cast<float>(s.image.height) * s.scaleV));
  // Written as a negated test so that NaN also ends up with a single tap.
  if (!(texels > 1.0f)) return 1;
  return std::min(kAreaTaps, static_cast<int>(std::ceil(texels)));
}

// Tap (i, j) of the grid, along one axis of the footprint (-0.5..0.5): each row of taps is shifted by a fraction of a
// cell, so that all nx * ny taps fall at distinct places along both axes (n rooks): thin lines along an axis are
// integrated over nx * ny positions instead of nx.
float AreaTapOffset(int i, int j, int n, int m) {
  // For a 2 x 2 grid, j = 0 gives -0.375 and 0.125, and j = 1 gives -0.125 and 0.375: four
  // different places, evenly spaced.
  return (static_cast<float>(i) + (static_cast<float>(j) + 0.5f) / static_cast<float>(m)) / static_cast<float>(n) -
         0.5f;
}

// The taps' uv offsets from the pixel's centre, the same for every pixel of a triangle.
struct AreaTaps {
  // Sized for the largest grid, so nx and ny must not exceed kAreaTaps; AreaTapsAlong guarantees
  // that.
  float du[kAreaTaps * kAreaTaps], dv[kAreaTaps * kAreaTaps];
  int n = 0;
  AreaTaps(float dudx, float dvdx, float dudy, float dvdy, int nx, int ny) {
    for (int j = 0; j < ny; ++j)
      for (int i = 0; i < nx; ++i, ++n) {
        // The second call swaps the roles of i and j, which staggers the columns of taps just as
        // the first staggers the rows.
        const float fx = AreaTapOffset(i, j, nx, ny), fy = AreaTapOffset(j, i, ny, nx);
        du[n] = dudx * fx + dudy * fy;
        dv[n] = dvdx * fx + dvdy * fy;
      }
  }
};

// Averages the taps with equal weight. The offsets are added before the sampler's scale and
// offset, because the derivatives they come from are in unscaled uv. taps.n must be at least 1, or
// the division fails.
template <TextureFormat F>
Color AreaSampleOf(const Sampler& s, const sampling::Level& level, const AreaTaps& taps, float u, float v) {
  const bool bilinear = s.image.filter != FilterMode::Point;
  const float k = 1.0f / static_cast<float>(taps.n);
  if constexpr (F == TextureFormat::ARGB32 || F == TextureFormat::RGBA32) {
    if (bilinear) {  // lane by lane the sums below
      __m128 sum = _mm_setzero_ps();
      for (int t = 0; t < taps.n; ++t)
        sum = _mm_add_ps(sum, simd::Bilinear<F>(level, (u + taps.du[t]) * s.scaleU + s.offsetU,
                                                (v + taps.dv[t]) * s.scaleV + s.offsetV));
      Color out;
      simd::Store(_mm_mul_ps(sum, _mm_set1_ps(k)), out);
      return out;
    }
  }
  float r = 0, g = 0, b = 0, a = 0;
  for (int t = 0; t < taps.n; ++t) {
    const Color c = sampling::Filtered<F>(level, (u + taps.du[t]) * s.scaleU + s.offsetU,
                                          (v + taps.dv[t]) * s.scaleV + s.offsetV, bilinear);
    r += c.r, g += c.g, b += c.b, a += c.a;
  }
  return {r * k, g * k, b * k, a * k};
}

// Pixels count of them (u, v per pixel, the footprint shared), each averaged over nx x ny taps at level 0.
template <TextureFormat F>
void AreaRow(const Sampler& s, const float* u, const float* v, int count, float dudx, float dvdx, float dudy,
             float dvdy, int nx, int ny, const Color& tint, Color* out) {
  const sampling::Level level = sampling::LevelOf(s.image, 0);
  const AreaTaps taps(dudx, dvdx, dudy, dvdy, nx, ny);
  for (int i = 0; i < count; ++i) out[i] = AreaSampleOf<F>(s, level, taps, u[i], v[i]) * tint;
}

// Picks the format once per batch, outside the loops over pixels and taps.
void AreaPixels(const Sampler& s, const float* u, const float* v, int count, float dudx, float dvdx, float dudy,
                float dvdy, int nx, int ny, const Color& tint, Color* out) {
  switch (s.image.format) {
    case TextureFormat::ARGB32:
      return AreaRow<TextureFormat::ARGB32>(s, u, v, count, dudx, dvdx, dudy, dvdy, nx, ny, tint, out);
    case TextureFormat::RGBA32:
      return AreaRow<TextureFormat::RGBA32>(s, u, v, count, dudx, dvdx, dudy, dvdy, nx, ny, tint, out);
    case TextureFormat::RGB24:
      return AreaRow<TextureFormat::RGB24>(s, u, v, count, dudx, dvdx, dudy, dvdy, nx, ny, tint, out);
    case TextureFormat::Alpha8:
      return AreaRow<TextureFormat::Alpha8>(s, u, v, count, dudx, dvdx, dudy, dvdy, nx, ny, tint, out);
    case TextureFormat::RGBA4444:
      return AreaRow<TextureFormat::RGBA4444>(s, u, v, count, dudx, dvdx, dudy, dvdy, nx, ny, tint, out);
  }
}

// Falls back to plain Unlit when there is nothing to average. One axis above 1 is enough for the
// grid: a surface seen at a slant may need 1 x 4 taps.
Color UnlitAreaFragment(const FragmentIn& in, const DrawUniforms& u) {
  const Sampler& s = u.tex[0];
  if (!s.present() || s.image.levels > 1) return UnlitFragment(in, u);
  const int nx = AreaTapsAlong(in.dudx, in.dvdx, s), ny = AreaTapsAlong(in.dudy, in.dvdy, s);
  if (nx == 1 && ny == 1) return UnlitFragment(in, u);
  Color out;
  // A single pixel is passed as a batch of one, so it goes through the same arithmetic as
  // UnlitAreaGather.
  AreaPixels(s, &in.u, &in.v, 1, in.dudx, in.dvdx, in.dudy, in.dvdy, nx, ny, u.vec[0], &out);
  return out;
}

// Makes the same choices as UnlitAreaFragment, once for the batch, and falls back to the batch
// form of Unlit. A missing texture counts as one tap, so its size is not read.
void UnlitAreaGather(const GatherIn& in, int count, const DrawUniforms& u, Color* out) {
  const Sampler& s = u.tex[0];
  const int nx = s.present() ? AreaTapsAlong(in.dudx, in.dvdx, s) : 1;
  const int ny = s.present() ? AreaTapsAlong(in.dudy, in.dvdy, s) : 1;
  if (!s.present() || s.image.levels > 1 || (nx == 1 && ny == 1)) return TexColorGather<false>(in, count, u, out);
  AreaPixels(s, in.u, in.v, count, in.dudx, in.dvdx, in.dudy, in.dvdy, nx, ny, u.vec[0], out);
}

// Builds a description with a single pass. Span, spanBlend and gather are optional fast paths and
// may be null; the fragment is the form every program here supplies.
ShaderProgramDesc TexColorProgram(BlendMode blend, int queue, FragmentFn fragment, SpanFn span,
                                  SpanBlendFn spanBlend = nullptr, GatherFn gather = nullptr) {
  ShaderProgramDesc d;
  d.renderQueue = queue;
  ShaderPass p;
  p.blend = blend;
  p.fragment = fragment;
  p.span = span;
  p.spanBlend = spanBlend;
  p.gather = gather;
  d.passes.push_back(p);
  d.bind = BindTexColor;
  d.properties = {"_MainTex", "_Color"};
  return d;
}

}  // namespace

// Each name is checked first, so a program already registered under it stays in place and its
// description is not built again.
void RegisterBuiltinShaderPrograms() {
  const char* transparent[] = {"Engine/UnlitTransparent", "Engine/Sprite", "Engine/Particle"};
  if (!ShaderRegistry::Contains("Engine/Unlit"))
    ShaderRegistry::Register("Engine/Unlit", TexColorProgram(BlendMode::Replace, 2000, UnlitFragment, nullptr, nullptr,
                                                             TexColorGather<false>));
  if (!ShaderRegistry::Contains("Engine/Lit")) {
    ShaderProgramDesc lit =
        TexColorProgram(BlendMode::Replace, 2000, TexColorFragment, TexColorSpan, nullptr, TexColorGather<true>);
    // Lit shares its pixel functions with the sprite programs and replaces just the vertex and
    // bind steps. Both are set before the description is handed to the registry.
    lit.passes[0].vertex = lit::Vertex;
    lit.bind = lit::Bind;
    ShaderRegistry::Register("Engine/Lit", lit);
  }
  if (!ShaderRegistry::Contains("Engine/UnlitArea"))
    ShaderRegistry::Register("Engine/UnlitArea", TexColorProgram(BlendMode::Replace, 2000, UnlitAreaFragment, nullptr,
                                                                 nullptr, UnlitAreaGather));
  // TexColorSpanOver carries the alpha blend within itself, so it may only go with
  // BlendMode::AlphaOver.
  for (const char* name : transparent)
    if (!ShaderRegistry::Contains(name))
      ShaderRegistry::Register(name, TexColorProgram(BlendMode::AlphaOver, 3000, TexColorFragment, TexColorSpan,
                                                     TexColorSpanOver, TexColorGather<true>));
}

}  // namespace engine
