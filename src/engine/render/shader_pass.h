#pragma once

#include <cstdint>
#include <string>

#include "engine/render/color.h"
#include "engine/render/sampler.h"

namespace engine {

class MaterialView;

// How a pass writes into its target.
//   Replace:    dst = src
//   AlphaOver:  rgb = s.rgb * s.a + d.rgb * (1 - s.a), a = s.a + d.a * (1 - s.a)
//   Additive:   dst = saturate(d + s)
enum class BlendMode { Replace, AlphaOver, Additive };

// Which triangles a pass skips, by their winding on the target. A mesh's front faces are wound clockwise as seen
// (the built-in quad from -z): Back drops the counter-clockwise ones (seen from behind), Front the clockwise ones.
enum class CullMode { Off, Back, Front };

// What a fragment function receives for one pixel.
struct FragmentIn {
  float u = 0, v = 0;     // interpolated texture coordinates
  float px = 0, py = 0;   // target position 0..1 (pixel centre), bottom-left origin
  Color color;            // interpolated vertex colour
  float tangent[4] = {};  // interpolated tangent (x, y, z, w)
  // uv derivatives per target pixel, for the mip level
  float dudx = 0, dvdx = 0, dudy = 0, dvdy = 0;
};

// A vertex as the vertex stage sees it: position in the space the draw was given in, before the projection.
struct VertexIn {
  float position[3] = {};
  float u = 0, v = 0;
  Color color = Color::White();
  float tangent[4] = {};
  float normal[3] = {0, 1, 0};
};

// The inputs a program reads, resolved once per draw from the material, the globals and the program's defaults
// (see ShaderProgram::bind). Slots mean what the program's bind function put there.
struct DrawUniforms {
  static constexpr int kTextures = 8, kVectors = 24, kMatrices = 2;
  Sampler tex[kTextures];
  Color vec[kVectors];            // float4 values: colours and vectors alike
  float mat[kMatrices][16] = {};  // row-major 4x4
  std::uint32_t keywords = 0;     // bit i = the program's keyword i is on
  // The drawn object's matrix and its inverse (row-major; identity unless the renderer sets them), for vertex stages
  // that work in world space.
  float objectToWorld[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  float worldToObject[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  bool Keyword(int i) const { return (keywords >> i) & 1u; }
};

using BindFn = void (*)(const MaterialView& view, DrawUniforms& out);
using FragmentFn = Color (*)(const FragmentIn& in, const DrawUniforms& u);
using VertexFn = void (*)(VertexIn& v, const DrawUniforms& u);
// An optional fast form of the fragment function for `count` pixels of one row with a constant colour, under an
// affine mapping. Pixel i is at column x = x0 + i and has u = first.u + du * x, v = first.v + dv * x,
// px = (x + 0.5) * invWidth (first.u and first.v are the row's values at column 0, written exactly so that both forms
// compute the same floats). It must give exactly what the fragment function gives; results go to out[0..count).
struct SpanIn {
  FragmentIn first;
  float du = 0, dv = 0;
  int x0 = 0;
  float invWidth = 0;
  int level = 0;  // mip level of the whole triangle for texture slot 0
};
using SpanFn = void (*)(const SpanIn& in, int count, const DrawUniforms& u, Color* out);
// An optional fused form of span + the pass's blend straight into `count` ARGB32 pixels at dst; it returns false
// (touching nothing) where it does not apply, and the rasteriser then runs span and blend. Same bytes either way.
using SpanBlendFn = bool (*)(const SpanIn& in, int count, const DrawUniforms& u, std::uint8_t* dst);
// An optional batch form of the fragment function for `count` pixels of one perspective triangle that passed the
// depth test: pixel i has texture coordinates (u[i], v[i]) and the colour colors[i], or `color` for all when colors is
// null; the uv derivatives are the triangle's, as the fragment function receives them. The target position is not
// given: a program that reads px or py leaves it null. It must give exactly what the fragment function gives.
struct GatherIn {
  const float* u = nullptr;
  const float* v = nullptr;
  const Color* colors = nullptr;
  Color color;
  float dudx = 0, dvdx = 0, dudy = 0, dvdy = 0;
};
using GatherFn = void (*)(const GatherIn& in, int count, const DrawUniforms& u, Color* out);

struct ShaderPass {
  BlendMode blend = BlendMode::Replace;
  VertexFn vertex = nullptr;
  FragmentFn fragment = nullptr;
  SpanFn span = nullptr;  // used for spans with a constant colour, when given
  SpanBlendFn spanBlend = nullptr;
  CullMode cull = CullMode::Off;  // after the functions, so that positional set-ups of the fields above stay valid
  // Blended passes test depth (without writing it) on targets with depth: world renderers set it, so that a
  // transparent marker behind a wall stays hidden; canvases leave it off.
  bool depthTestBlended = false;
  GatherFn gather = nullptr;  // used for perspective triangles, when given
};

}  // namespace engine
