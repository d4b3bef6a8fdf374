/*
 * Turns a sprite into a textured quad and rasterizes it once per shader pass. The local rectangle
 * is the common source for both culling-style bounds and drawing, so the two agree on size and
 * pivot. Drawing projects the corners into six vertices after each pass's bind has filled the
 * uniforms that projection and rasterizing read.
 */
#include "engine/render/sprite_renderer.h"

#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/material_view.h"
#include "engine/render/rasterizer.h"

namespace engine {
namespace {

MaterialPtr DefaultSpriteMaterial() {
  static MaterialPtr material;
  // Runs on first use and again on later calls while the result is null.
  if (!material) material = Material::Create("Engine/Sprite");
  return material;
}

}  // namespace

bool SpriteRenderer::LocalRect(Vector3& lo, Vector3& hi) const {
  // Rejecting non-positive densities here keeps the divisions below from dividing by zero or
  // flipping the quad.
  if (!sprite || sprite->pixels_per_unit <= 0) return false;
  const float w = sprite->rect.width / sprite->pixels_per_unit, h = sprite->rect.height / sprite->pixels_per_unit;
  // A 64-pixel width at 32 pixels per unit gives w = 2; pivot.x 0.5 then spans -1 to 1.
  lo = {-sprite->pivot.x * w, -sprite->pivot.y * h, 0};
  hi = {lo.x + w, lo.y + h, 0};
  return true;
}

Bounds SpriteRenderer::bounds() const {
  Vector3 lo, hi;
  // Without a usable rectangle, the bounds collapse to a point at the transform.
  if (!LocalRect(lo, hi)) return Bounds(transform()->position(), Vector3::Zero());
  return Bounds::FromMinMax(lo, hi).Transformed(transform()->localToWorldMatrix());
}

void SpriteRenderer::Draw(const Camera& camera) {
  Vector3 lo, hi;
  if (!LocalRect(lo, hi) || !sprite->texture) return;
  const MaterialPtr& own = sharedMaterial();
  const MaterialPtr material = own ? own : DefaultSpriteMaterial();
  if (!material || !material->shader()) return;
  const Matrix4x4 mvp = camera.projectionMatrix() * camera.worldToCameraMatrix() * transform()->localToWorldMatrix();
  const Vector4 uv = sprite->uv();
  const Vector3 corners[4] = {{lo.x, lo.y, 0}, {lo.x, hi.y, 0}, {hi.x, hi.y, 0}, {hi.x, lo.y, 0}};
  const float uvs[4][2] = {{uv.x, uv.y}, {uv.x, uv.w}, {uv.z, uv.w}, {uv.z, uv.y}};
  // Both triangles share the diagonal 0-2 and wind the same way.
  const int order[6] = {0, 1, 2, 0, 2, 3};
  RenderTarget& target = camera.targetTexture ? *camera.targetTexture : ScreenTarget::Get();
  const Shader& shader = *material->shader();
  for (int p = 0; p < shader.passCount(); ++p) {
    const ShaderPass& pass = shader.pass(p);
    // The sprite's texture stands in for the main texture during the bind only; the material keeps its own.
    DrawUniforms uniforms;
    const std::shared_ptr<Texture> kept = material->mainTexture();
    material->SetMainTexture(sprite->texture);
    shader.bind()(MaterialView(material.get()), uniforms);
    // Restored before the next pass, since other renderers may share this material.
    material->SetMainTexture(kept);
    RasterVertex tris[6];
    for (int i = 0; i < 6; ++i) {
      VertexIn v;
      const Vector3 c = corners[order[i]];
      v.position[0] = c.x, v.position[1] = c.y, v.position[2] = c.z;
      v.u = uvs[order[i]][0], v.v = uvs[order[i]][1];
      v.color = color;
      v.tangent[0] = 1, v.tangent[3] = -1;
      tris[i] = Project(v, pass, uniforms, mvp);
    }
    Rasterizer::DrawTriangles(target, camera.pixelRect(), tris, pass, uniforms);
  }
}

}  // namespace engine
