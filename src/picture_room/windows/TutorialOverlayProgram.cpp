/*
 * Registers the shader program that draws the tutorial's dark overlay with its holes. Bind copies
 * material properties into numbered uniform slots, and Fragment reads the same slots, so the two
 * must change together. The hole test itself is in HolesAt, which needs no renderer.
 */
#include "picture_room/windows/TutorialOverlayProgram.h"

#include <utility>

#include "engine/render/material_view.h"
#include "engine/render/shader.h"
#include "engine/render/shader_pass.h"

namespace {

using engine::Color;
using engine::DrawUniforms;
using engine::FragmentIn;

// Slots: tex 0 the image's texture; vec 0 its tint, 1 the circle, 2 the rectangle, 3 the canvas size.
void Bind(const engine::MaterialView& view, DrawUniforms& u) {
  static const int mainTex = engine::Shader::PropertyToID("_MainTex"), color = engine::Shader::PropertyToID("_Color"),
                   circle = engine::Shader::PropertyToID("_ClipParams"),
                   rect = engine::Shader::PropertyToID("_ClipParams2"),
                   size = engine::Shader::PropertyToID("_CanvasSize");
  // The first component, -9999, lies below kOffBelow (-9000), so a hole whose property is unset
  // stays off.
  constexpr Color kOff{-9999.f, 0, 0, 0};
  u.tex[0] = view.Texture(mainTex);
  u.vec[0] = view.Vector(color, Color::White());
  u.vec[1] = view.Vector(circle, kOff);
  u.vec[2] = view.Vector(rect, kOff);
  u.vec[3] = view.Vector(size, Color{1080.f, 1920.f, 0, 0});
  u.keywords = 0;
}

Color Fragment(const FragmentIn& in, const DrawUniforms& u) {
  const Color base = u.tex[0].Sample(in.u, in.v, in.dudx, in.dvdx, in.dudy, in.dvdy) * in.color * u.vec[0];
  // On a 1080 x 1920 canvas, the pixel at (0.75, 0.5) is tested as canvas point (270, 0).
  return tutorial_overlay::HolesAt(base, in.px, in.py, u.vec[3].r, u.vec[3].g, u.vec[1], u.vec[2]);
}

}  // namespace

void RegisterTutorialOverlayProgram() {
  if (engine::ShaderRegistry::Contains(tutorial_overlay::kProgram)) return;
  engine::ShaderProgramDesc d;
  d.renderQueue = 3000;
  engine::ShaderPass pass;
  pass.blend = engine::BlendMode::AlphaOver;
  pass.fragment = Fragment;
  d.passes.push_back(pass);
  d.bind = Bind;
  // These are the names Bind looks up; a new property belongs in both places.
  d.properties = {"_MainTex", "_Color", "_ClipParams", "_ClipParams2", "_CanvasSize"};
  engine::ShaderRegistry::Register(tutorial_overlay::kProgram, std::move(d));
}
