#include "engine/render/builtin_programs.h"

#include "engine/render/material_view.h"
#include "engine/render/shader.h"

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

template <TextureFormat F>
void TexColorSpanOf(const SpanIn& in, int count, const DrawUniforms& u, Color* out) {
  const Sampler& s = u.tex[0];
  const sampling::Level level = sampling::LevelOf(s.image, in.level);
  const Color colour = in.first.color, color2 = u.vec[0];
  const bool bilinear = s.image.filter != FilterMode::Point;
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
