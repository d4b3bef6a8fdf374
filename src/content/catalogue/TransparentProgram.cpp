/*
 * Describes the transparent program as a bind step, which fetches the main texture, and a fragment
 * step, which tints its sample, and registers both under one name.
 */
#include "content/catalogue/TransparentProgram.h"

#include "engine/render/material_view.h"
#include "engine/render/shader.h"

namespace {

int MainTex() {
  static const int id = engine::Shader::PropertyToID("_MainTex");
  return id;
}

void Bind(const engine::MaterialView& view, engine::DrawUniforms& u) { u.tex[0] = view.Texture(MainTex()); }

engine::Color Fragment(const engine::FragmentIn& in, const engine::DrawUniforms& u) {
  // Alpha is multiplied too: a texel alpha of 0.5 under a vertex alpha of 0.5 gives 0.25.
  return u.tex[0].Sample(in.u, in.v, in.dudx, in.dvdx, in.dudy, in.dvdy) * in.color;
}

}  // namespace

void RegisterTransparentProgram() {
  if (engine::ShaderRegistry::Contains(kTransparentProgramName)) return;
  engine::ShaderProgramDesc d;
  d.renderQueue = 3000;
  d.passes.push_back({engine::BlendMode::AlphaOver, nullptr, Fragment, nullptr});
  d.bind = Bind;
  d.properties = {"_MainTex"};
  engine::ShaderRegistry::Register(kTransparentProgramName, std::move(d));
}
