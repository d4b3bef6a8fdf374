/*
 * Lights vertices in two stages that share only DrawUniforms. Bind resolves the material inputs
 * and packs the ambient sum and the shining lights into slots; Vertex then reads those slots for
 * each vertex and multiplies the light into its colour. The slot arithmetic appears in both, so a
 * layout change must touch both.
 */
#include "engine/render/lit_program.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/render/light.h"
#include "engine/render/material_view.h"
#include "engine/render/shader.h"

namespace engine::lit {
namespace {

int MainTex() {
  static const int id = Shader::PropertyToID("_MainTex");
  return id;
}
int ColorId() {
  static const int id = Shader::PropertyToID("_Color");
  return id;
}

}  // namespace

void Bind(const MaterialView& view, DrawUniforms& u) {
  u.tex[0] = view.Texture(MainTex());
  u.vec[0] = view.Vector(ColorId(), Color::White());
  u.vec[1] = AmbientLight::Total();
  int count = 0;
  for (const Light* l : Light::Shining()) {
    if (count == kMaxLights) break;
    const Transform* t = l->transform();
    // The forward axis is negated so that it points towards the light, as Vertex expects.
    const Vector3 at = l->type == LightType::Point ? t->position() : -t->forward();
    const float k = l->intensity;
    // The eighth light fills vec[17] and vec[18], so raising kMaxLights needs more room in vec.
    u.vec[3 + 2 * count] = {at.x, at.y, at.z, l->type == LightType::Point ? 1.0f : 0.0f};
    // The floor keeps the divisor in Vertex above zero when range is 0 or negative.
    u.vec[4 + 2 * count] = {l->color.r * k, l->color.g * k, l->color.b * k, std::max(l->range, 1e-6f)};
    ++count;
  }
  u.vec[2] = {static_cast<float>(count), 0, 0, 0};
}

void Vertex(VertexIn& v, const DrawUniforms& u) {
  const float* m = u.objectToWorld;  // row-major
  const float* inv = u.worldToObject;
  const float px = v.position[0], py = v.position[1], pz = v.position[2];
  const float wx = m[0] * px + m[1] * py + m[2] * pz + m[3];
  const float wy = m[4] * px + m[5] * py + m[6] * pz + m[7];
  const float wz = m[8] * px + m[9] * py + m[10] * pz + m[11];
  // The inverse transpose keeps normals upright under uneven scale: n_world[i] = sum_j n[j] * inv[j][i].
  const float* n = v.normal;
  float nx = n[0] * inv[0] + n[1] * inv[4] + n[2] * inv[8];
  float ny = n[0] * inv[1] + n[1] * inv[5] + n[2] * inv[9];
  float nz = n[0] * inv[2] + n[1] * inv[6] + n[2] * inv[10];
  const float len = std::sqrt(nx * nx + ny * ny + nz * nz);
  // A zero normal stays zero, so that vertex gets ambient light only.
  if (len > 0) nx /= len, ny /= len, nz /= len;
  Color sum = u.vec[1];
  const int count = std::clamp(static_cast<int>(u.vec[2].r), 0, kMaxLights);
  for (int k = 0; k < count; ++k) {
    const Color& at = u.vec[3 + 2 * k];
    const Color& strength = u.vec[4 + 2 * k];
    float lx = at.r, ly = at.g, lz = at.b, falloff = 1.0f;
    if (at.a > 0.5f) {
      lx -= wx, ly -= wy, lz -= wz;
      const float d = std::sqrt(lx * lx + ly * ly + lz * lz);
      if (d >= strength.a) continue;
      // At range 10 and distance 5, f is 0.5 and the falloff 0.25.
      const float f = 1.0f - d / strength.a;
      falloff = f * f;
      // A vertex exactly at the light keeps a zero direction, so this light adds nothing to it.
      if (d > 0) lx /= d, ly /= d, lz /= d;
    }
    const float lambert = std::max(0.0f, nx * lx + ny * ly + nz * lz) * falloff;
    sum.r += strength.r * lambert, sum.g += strength.g * lambert, sum.b += strength.b * lambert;
  }
  v.color = {v.color.r * sum.r, v.color.g * sum.g, v.color.b * sum.b, v.color.a};
}

}  // namespace engine::lit
