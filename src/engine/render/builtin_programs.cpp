#include "engine/render/builtin_programs.h"

#include <algorithm>

#include "engine/render/material_view.h"
#include "engine/render/shader.h"
#include "engine/render/simd.h"

namespace engine {
namespace {

int MainTex() {
  static const int id = Shader::PropertyToID("_MainTex");
  return id;
}
int ColorId() {
  static const int id = Shader::PropertyToID("_Color");
  return id;
}

void BindTexColor(const MaterialView& view, DrawUniforms& u) {
  u.tex[0] = view.Texture(MainTex());
  u.vec[0] = view.Vector(ColorId(), Color::White());
}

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
  constexpr int kMaxColumns = 260;
  const Sampler& s = u.tex[0];
  auto uAt = [&](int i) { return (in.first.u + in.du * static_cast<float>(in.x0 + i)) * s.scaleU + s.offsetU; };
  const float w = static_cast<float>(level.w);
  const int first = sampling::FloorToInt(uAt(0) * w - 0.5f), last = sampling::FloorToInt(uAt(count - 1) * w - 0.5f);
  const int lo = std::min(first, last), hi = std::max(first, last) + 1;
  if (hi - lo + 1 > count + 2 || hi - lo + 1 > kMaxColumns) return false;
  const float vv = (in.first.v + in.dv * static_cast<float>(in.x0)) * s.scaleV + s.offsetV;
  const sampling::BilinearTaps ty = sampling::Taps(level, 0.5f / w, vv);
  const __m128 ay = _mm_set1_ps(ty.ay), by = _mm_set1_ps(ty.by);
  __m128 columns[kMaxColumns];
  for (int c = lo; c <= hi; ++c)
    columns[c - lo] = simd::Column<F>(level, sampling::WrapIndex(c, level.w, level.wrap), ty.ya, ty.yb, by, ay);
  const __m128 colour = simd::Load(in.first.color), tint = simd::Load(u.vec[0]);
  for (int i = 0; i < count; ++i) {
    const float fx = uAt(i) * w - 0.5f;
    const int x0 = sampling::FloorToInt(fx);
    const float ax = fx - static_cast<float>(x0);
    const __m128 t = simd::MixColumns(columns[x0 - lo], columns[x0 + 1 - lo], 1.0f - ax, ax);
    simd::Store(_mm_mul_ps(_mm_mul_ps(t, colour), tint), out[i]);
  }
  return true;
}

template <TextureFormat F>
void TexColorSpanOf(const SpanIn& in, int count, const DrawUniforms& u, Color* out) {
  const Sampler& s = u.tex[0];
  const sampling::Level level = sampling::LevelOf(s.image, in.level);
  const bool bilinear = s.image.filter != FilterMode::Point;
  if constexpr (F == TextureFormat::ARGB32 || F == TextureFormat::RGBA32) {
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
  const Color colour = in.first.color, color2 = u.vec[0];
  for (int i = 0; i < count; ++i) {
    const float x = static_cast<float>(in.x0 + i);
    const float uu = (in.first.u + in.du * x) * s.scaleU + s.offsetU;
    const float vv = (in.first.v + in.dv * x) * s.scaleV + s.offsetV;
    const Color t = bilinear ? sampling::Bilinear<F>(level, uu, vv) : sampling::Point<F>(level, uu, vv);
    out[i] = t * colour * color2;
  }
}

void TexColorSpan(const SpanIn& in, int count, const DrawUniforms& u, Color* out) {
  const Sampler& s = u.tex[0];
  const bool simple = s.present() && !(s.image.filter == FilterMode::Trilinear && s.image.levels > 1);
  if (!simple) {  // missing texture or trilinear: the per-pixel form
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
  switch (s.image.format) {
    case TextureFormat::ARGB32:
      return TexColorSpanOf<TextureFormat::ARGB32>(in, count, u, out);
    case TextureFormat::RGBA32:
      return TexColorSpanOf<TextureFormat::RGBA32>(in, count, u, out);
    case TextureFormat::RGB24:
      return TexColorSpanOf<TextureFormat::RGB24>(in, count, u, out);
    case TextureFormat::Alpha8:
      return TexColorSpanOf<TextureFormat::Alpha8>(in, count, u, out);
    case TextureFormat::RGBA4444:
      return TexColorSpanOf<TextureFormat::RGBA4444>(in, count, u, out);
  }
}

ShaderProgramDesc TexColorProgram(BlendMode blend, int queue, FragmentFn fragment, SpanFn span) {
  ShaderProgramDesc d;
  d.renderQueue = queue;
  ShaderPass p;
  p.blend = blend;
  p.fragment = fragment;
  p.span = span;
  d.passes.push_back(p);
  d.bind = BindTexColor;
  d.properties = {"_MainTex", "_Color"};
  return d;
}

}  // namespace

void RegisterBuiltinShaderPrograms() {
  const char* transparent[] = {"Engine/UnlitTransparent", "Engine/Sprite", "Engine/Particle"};
  if (!ShaderRegistry::Contains("Engine/Unlit"))
    ShaderRegistry::Register("Engine/Unlit", TexColorProgram(BlendMode::Replace, 2000, UnlitFragment, nullptr));
  for (const char* name : transparent)
    if (!ShaderRegistry::Contains(name))
      ShaderRegistry::Register(name, TexColorProgram(BlendMode::AlphaOver, 3000, TexColorFragment, TexColorSpan));
}

}  // namespace engine
