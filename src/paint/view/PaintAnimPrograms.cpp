/*
 * Supplies the CPU programs that draw a growing fill and blur the resulting mask. A bind function
 * copies material properties into numbered slots of DrawUniforms, and the fragment function reads
 * the same slots for a pixel. FillFragment samples the textures and leaves the arithmetic to Fill,
 * which can also be called on its own. Registration joins each bind function to its passes under
 * the program's name.
 */
#include "paint/view/PaintAnimPrograms.h"

#include <algorithm>
#include <cmath>

#include "engine/render/material_view.h"
#include "engine/render/shader.h"

namespace paint_anim_programs {
namespace {

using engine::Color;
using engine::DrawUniforms;
using engine::FragmentIn;
using engine::MaterialView;
using engine::Shader;

// These enumerators index u.tex and u.vec, and kUseNoise is a bit position in u.keywords. BindFill
// and FillFragment must use them alike.
enum FillTex { kMaskTex, kRampTex, kNoiseTex };
enum FillVec { kChannel, kCenter, kRadius };
enum FillKeyword { kUseNoise };

struct FillIds {
  int maskTex = Shader::PropertyToID("_MaskTex");
  int rampTex = Shader::PropertyToID("_RampTex");
  int noiseTex = Shader::PropertyToID("_NoiseTex");
  int channel = Shader::PropertyToID("_MaskChannelCol");
  int center = Shader::PropertyToID("_Center");
  int radius = Shader::PropertyToID("_CurRadius");
  int aspect = Shader::PropertyToID("_Aspect");
  int useNoise = Shader::PropertyToID("USE_NOISE");
};
const FillIds& Ids() {
  // Built at the first call and then shared, so property names are not looked up again for later
  // binds.
  static const FillIds ids;
  return ids;
}

void BindFill(const MaterialView& view, DrawUniforms& u) {
  const FillIds& id = Ids();
  // The fallbacks decide what an unset texture does: a missing mask gives zero and draws nothing,
  // while missing noise gives 0.85 + 0.3 x 0.5 = 1 and leaves the radius unchanged.
  u.tex[kMaskTex] = view.Texture(id.maskTex, Color{0, 0, 0, 0});
  u.tex[kRampTex] = view.Texture(id.rampTex, Color::White());
  u.tex[kNoiseTex] = view.Texture(id.noiseTex, Color{0.5f, 0.5f, 0.5f, 0.5f});
  u.vec[kChannel] = view.Vector(id.channel, Color{0, 0, 0, 0});
  u.vec[kCenter] = view.Vector(id.center, Color{0.5f, 0.5f, 0, 0});
  // Two floats share one vector: radius in r, aspect in g. FillFragment unpacks them in that
  // order.
  u.vec[kRadius] = {view.Float(id.radius, 0), view.Float(id.aspect, 1), 0, 0};
  u.keywords = view.Keyword(id.useNoise) ? 1u << kUseNoise : 0u;
}

Color FillFragment(const FragmentIn& in, const DrawUniforms& u) {
  FillInputs f;
  f.u = in.u;
  f.v = in.v;
  f.centerX = u.vec[kCenter].r;
  f.centerY = u.vec[kCenter].g;
  f.radius = u.vec[kRadius].r;
  f.aspect = u.vec[kRadius].g;
  f.channel = u.vec[kChannel];
  f.mask = u.tex[kMaskTex].Sample(in.px, in.py);
  f.useNoise = u.Keyword(kUseNoise);
  if (f.useNoise) f.noise = u.tex[kNoiseTex].Sample(in.u, in.v);
  // The ramp is read at the distance fraction, which needs the radius first: Fill samples it through this hook.
  const float r = f.radius * (f.useNoise ? 0.85f + 0.3f * f.noise.r : 1.0f);
  // The radius and distance here repeat those in Fill and must change together with them, or the
  // ramp would be read at another distance than the one the inside test uses.
  const float dx = (f.u - f.centerX) * f.aspect, dy = f.v - f.centerY;
  const float d = std::sqrt(dx * dx + dy * dy);
  // A radius of zero reads the ramp's far end instead of dividing by zero.
  const float frac = r > 0 ? std::clamp(d / r, 0.0f, 1.0f) : 1.0f;
  f.ramp = u.tex[kRampTex].Sample(frac, 0.5f);
  return Fill(f);
}

enum BlurVec { kBlurSize, kTexel };
struct BlurIds {
  int mainTex = Shader::PropertyToID("_MainTex");
  int blurSize = Shader::PropertyToID("_BlurSize");
  int texel = Shader::PropertyToID("_MainTex_TexelSize");
};
const BlurIds& Blur() {
  static const BlurIds ids;
  return ids;
}

void BindBlur(const MaterialView& view, DrawUniforms& u) {
  const BlurIds& id = Blur();
  u.tex[0] = view.Texture(id.mainTex, Color{0, 0, 0, 0});
  u.vec[kBlurSize] = {view.Float(id.blurSize, 1.0f), 0, 0, 0};
  u.vec[kTexel] = view.Vector(id.texel, Color{0, 0, 0, 0});
}

Color CopyFragment(const FragmentIn& in, const DrawUniforms& u) { return u.tex[0].Sample(in.u, in.v); }

Color BlurFragment(const FragmentIn& in, const DrawUniforms& u) {
  // The sample step in texture units. If the texel size is not set, it is zero, the nine samples
  // fall on one point and the pass acts as a copy.
  const float sx = u.vec[kTexel].r * u.vec[kBlurSize].r, sy = u.vec[kTexel].g * u.vec[kBlurSize].r;
  Color sum{0, 0, 0, 0};
  for (int j = -1; j <= 1; ++j)
    for (int i = -1; i <= 1; ++i) {
      const Color c = u.tex[0].Sample(in.u + static_cast<float>(i) * sx, in.v + static_cast<float>(j) * sy);
      sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b, sum.a + c.a};
    }
  return {sum.r / 9, sum.g / 9, sum.b / 9, sum.a / 9};
}

engine::ShaderPass Pass(engine::BlendMode blend, engine::FragmentFn fragment) {
  engine::ShaderPass p;
  p.blend = blend;
  p.fragment = fragment;
  return p;
}

}  // namespace

Color Fill(const FillInputs& in) {
  const float r = in.radius * (in.useNoise ? 0.85f + 0.3f * in.noise.r : 1.0f);
  // The aspect turns horizontal distance into box heights, so the fill stays round in a wide box.
  // With aspect 2, centre 0.5 and radius 0.5, u = 0.7 on the centre line is 0.4 away and inside; u
  // = 0.8 is 0.6 away and outside.
  const float dx = (in.u - in.centerX) * in.aspect, dy = in.v - in.centerY;
  const float d = std::sqrt(dx * dx + dy * dy);
  const float inside = d <= r ? 1.0f : 0.0f;
  // With a unit channel colour the dot product picks out a single mask component.
  const float m =
      in.mask.r * in.channel.r + in.mask.g * in.channel.g + in.mask.b * in.channel.b + in.mask.a * in.channel.a;
  const float k = inside * in.ramp.a * m;
  // For a green channel, mask.g 0.8 and ramp.a 0.5, k is 0.4 inside the radius and the result (0,
  // 0.4, 0, 0). The zeros leave the other fills' channels untouched under additive blending.
  return {in.channel.r * k, in.channel.g * k, in.channel.b * k, in.channel.a * k};
}

}  // namespace paint_anim_programs

void RegisterPaintAnimPrograms() {
  using namespace paint_anim_programs;
  using engine::BlendMode;
  // The check keeps an existing registration when this is called again.
  if (!engine::ShaderRegistry::Contains(kRoomAnimRenderer)) {
    engine::ShaderProgramDesc d;
    d.renderQueue = 3000;
    d.passes.push_back(Pass(BlendMode::Additive, FillFragment));
    d.bind = BindFill;
    d.properties = {"_NoiseTex", "_RampTex", "_Center", "_MaskTex", "_MaskChannelCol", "_CurRadius", "_Aspect"};
    engine::ShaderRegistry::Register(kRoomAnimRenderer, d);
  }
  if (!engine::ShaderRegistry::Contains(kRoomAnimBlur)) {
    engine::ShaderProgramDesc d;
    d.renderQueue = 3000;
    for (int i = 0; i < 4; ++i) d.passes.push_back(Pass(BlendMode::Replace, i == 2 ? BlurFragment : CopyFragment));
    d.bind = BindBlur;
    d.properties = {"_MainTex", "_BlurSize"};
    engine::ShaderRegistry::Register(kRoomAnimBlur, d);
  }
}
