#pragma once

#include "engine/render/shader_pass.h"

namespace engine {

class MaterialView;

// "Engine/Lit", lit per vertex (the lights are resolved once per draw, when the program binds):
//   colour = vertex colour * (ambient + sum over lights of light * max(0, n . l) * falloff), alpha kept
//   out    = tex(_MainTex, uv) * colour * _Color
// n is the vertex normal in world space (by the inverse transpose of the object's matrix), l the unit vector towards
// the light: against a directional light's forward axis, or towards a point light, whose falloff is
// (1 - d / range)^2 within its range and 0 beyond; ambient is AmbientLight::Total(). At most kMaxLights lights count,
// the first in creation order.
namespace lit {

constexpr int kMaxLights = 8;
// Uniform slots: vec[0] _Color, vec[1] ambient, vec[2].r light count, then per light k vec[3 + 2k] = (position or
// direction towards the light, 0 directional / 1 point), vec[4 + 2k] = (strength rgb, range).
void Bind(const MaterialView& view, DrawUniforms& out);
void Vertex(VertexIn& v, const DrawUniforms& u);

}  // namespace lit
}  // namespace engine
