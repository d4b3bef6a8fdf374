/*
 * Draws the number labels on the CPU: registration hands the shader registry one pass whose
 * functions share a block of uniforms. Bind fills that block from the material and the vertex,
 * fragment and span functions read the same slots back, so slot numbers and keyword bits must
 * agree between them. Span has to give the pixels Fragment would, so a change to the tint or the
 * fade belongs in both.
 */
#include "paint/labels/NumberLabelProgram.h"

#include <algorithm>

#include "engine/render/material_view.h"
#include "engine/render/sample_span.h"
#include "engine/render/shader.h"

namespace number_label_program {
namespace {

using engine::Color;
using engine::DrawUniforms;

enum Keyword { kFade, kMove };

// The ids are looked up once, when PropertyIds first runs and builds its static, not at program
// start.
struct Ids {
  int mainTex = engine::Shader::PropertyToID("_MainTex");
  int color = engine::Shader::PropertyToID("_Color");
  int matrix = engine::Shader::PropertyToID(kMoveMatrix);
  int scale = engine::Shader::PropertyToID("_PaintScaleParams");
  int fade = engine::Shader::PropertyToID(kFadeKeyword);
  int move = engine::Shader::PropertyToID(kMoveMatrixKeyword);
};
const Ids& PropertyIds() {
  static const Ids ids;
  return ids;
}

void Bind(const engine::MaterialView& view, DrawUniforms& u) {
  const Ids& id = PropertyIds();
  u.tex[0] = view.Texture(id.mainTex, Color::White());
  u.vec[0] = view.Vector(id.color, Color::White());
  u.vec[1] = view.Vector(id.scale, Color{1, 10, 1, 0});
  view.Matrix(id.matrix, u.mat[0]);
  u.keywords = 0;
  if (view.Keyword(id.fade)) u.keywords |= 1u << kFade;
  if (view.Keyword(id.move)) u.keywords |= 1u << kMove;
}

void Vertex(engine::VertexIn& v, const DrawUniforms& u) {
  if (!u.Keyword(kMove)) return;
  const float(&m)[16] = u.mat[0];
  // The position is copied first because each output row needs the original x, y and z; reading
  // v.position directly would feed the new x into the y row.
  const float x = v.position[0], y = v.position[1], z = v.position[2];
  v.position[0] = m[0] * x + m[1] * y + m[2] * z + m[3];
  v.position[1] = m[4] * x + m[5] * y + m[6] * z + m[7];
  v.position[2] = m[8] * x + m[9] * y + m[10] * z + m[11];
}

Color Fragment(const engine::FragmentIn& in, const DrawUniforms& u) {
  const Color t = u.tex[0].Sample(in.u, in.v, in.dudx, in.dvdx, in.dudy, in.dvdy);
  Color out{t.r * in.color.r * u.vec[0].r, t.g * in.color.g * u.vec[0].g, t.b * in.color.b * u.vec[0].b,
            t.a * in.color.a * u.vec[0].a};
  if (u.Keyword(kFade)) out.a *= FadeFactor(in.tangent[3], u.vec[1].r, u.vec[1].g, u.vec[1].b);
  return out;
}

// The fragment over a row: the texture read a row at a time, then each pixel as Fragment computes it (the fade
// threshold does not change along a row).
void Span(const engine::SpanIn& in, int count, const DrawUniforms& u, Color* out) {
  engine::SampleSpan(u.tex[0], in, count, out);
  // Read from the first pixel and applied to the entire row, so this relies on a vertex colour
  // that is constant along it.
  const Color& c = in.first.color;
  const Color& k = u.vec[0];
  const bool fade = u.Keyword(kFade);
  const float f = fade ? FadeFactor(in.first.tangent[3], u.vec[1].r, u.vec[1].g, u.vec[1].b) : 1.0f;
  for (int i = 0; i < count; ++i) {
    const Color t = out[i];
    out[i] = {t.r * c.r * k.r, t.g * c.g * k.g, t.b * c.b * k.b, t.a * c.a * k.a};
    if (fade) out[i].a *= f;
  }
}

}  // namespace

float FadeFactor(float threshold, float scaleMin, float scaleMax, float scale) {
  const float range = scaleMax - scaleMin;
  // An inverted range counts as 1 too, which also avoids a division by zero. With a range of 1 to
  // 10 and scale 5.5, z is 0.5; a threshold of 0.55 then gives 1 - 0.5 = 0.5.
  const float z = range > 0 ? std::clamp((scale - scaleMin) / range, 0.0f, 1.0f) : 1.0f;
  return std::clamp(1 + (z - threshold) * 10, 0.0f, 1.0f);
}

}  // namespace number_label_program

void RegisterNumberLabelProgram() {
  using namespace number_label_program;
  if (engine::ShaderRegistry::Contains(kAreaNumber)) return;
  engine::ShaderProgramDesc d;
  d.renderQueue = 3000;
  engine::ShaderPass pass;
  pass.blend = engine::BlendMode::AlphaOver;
  pass.vertex = Vertex;
  pass.fragment = Fragment;
  pass.span = Span;
  d.passes.push_back(pass);
  d.bind = Bind;
  d.properties = {"_MainTex", "_Color", kMoveMatrix, "_PaintScaleParams"};
  engine::ShaderRegistry::Register(kAreaNumber, d);
}
