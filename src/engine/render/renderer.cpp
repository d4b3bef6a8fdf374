/*
 * Keeps the list of existing renderers and their material slots, and turns meshes into projected
 * triangles for the rasteriser. A slot holds a shared material until material() or materials() is
 * called, which swaps in a private copy. MeshRenderer::Draw goes slot by slot and pass by pass,
 * binding uniforms, projecting each vertex and handing the triangles over.
 */
#include "engine/render/renderer.h"

#include <algorithm>
#include <atomic>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/material_view.h"
#include "engine/render/rasterizer.h"

namespace engine {
namespace {

std::vector<Renderer*>& Registry() {
  // Created on first use, so renderers built during static initialisation find it ready. The
  // pointers are not owned; the destructor takes each one out.
  static std::vector<Renderer*> all;
  return all;
}
std::atomic<std::uint64_t> g_next_creation{1};

}  // namespace

Renderer::Renderer() : creation_(g_next_creation++) { Registry().push_back(this); }
Renderer::~Renderer() { std::erase(Registry(), this); }

const std::vector<Renderer*>& Renderer::All() { return Registry(); }

bool Renderer::Visible() const { return IsAlive() && !IsPendingDestroy() && IsActiveAndEnabled(); }

const MaterialPtr& Renderer::sharedMaterial() const {
  // The function returns a reference, so the empty case needs a null pointer that outlives the
  // call.
  static const MaterialPtr none;
  return materials_.empty() ? none : materials_[0];
}

void Renderer::SetSharedMaterial(MaterialPtr material) {
  if (materials_.empty()) {
    materials_.push_back(std::move(material));
    cloned_.push_back(false);
  } else {
    materials_[0] = std::move(material);
    // The flag must follow the slot: left true, material() would hand out the new shared material
    // itself, and edits would reach its other users.
    cloned_[0] = false;
  }
}

void Renderer::SetSharedMaterials(std::vector<MaterialPtr> materials) {
  materials_ = std::move(materials);
  cloned_.assign(materials_.size(), false);
}

const MaterialPtr& Renderer::material() {
  if (materials_.empty()) return sharedMaterial();
  // If two renderers share a material, the first call here gives this one its own copy and leaves
  // the other alone; later calls return that same copy. An empty slot stays empty and unmarked.
  if (!cloned_[0] && materials_[0]) {
    materials_[0] = Material::Copy(*materials_[0]);
    cloned_[0] = true;
  }
  return materials_[0];
}

const std::vector<MaterialPtr>& Renderer::materials() {
  for (std::size_t i = 0; i < materials_.size(); ++i) {
    if (!cloned_[i] && materials_[i]) {
      materials_[i] = Material::Copy(*materials_[i]);
      cloned_[i] = true;
    }
  }
  return materials_;
}

RasterVertex Renderer::Project(VertexIn v, const ShaderPass& pass, const DrawUniforms& uniforms, const Matrix4x4& mvp) {
  if (pass.vertex) pass.vertex(v, uniforms);
  // Runs after the pass's vertex function, which may have moved the position. The result is not
  // divided by w, which is passed on with it.
  const Vector4 c = mvp * Vector4(v.position[0], v.position[1], v.position[2], 1);
  RasterVertex r;
  r.x = c.x, r.y = c.y, r.z = c.z, r.w = c.w;
  r.u = v.u, r.v = v.v;
  r.color = v.color;
  for (int j = 0; j < 4; ++j) r.tangent[j] = v.tangent[j];
  return r;
}

Bounds MeshRenderer::bounds() const {
  if (!mesh) return Bounds(transform()->position(), Vector3::Zero());
  return mesh->bounds().Transformed(transform()->localToWorldMatrix());
}

void MeshRenderer::Draw(const Camera& camera) {
  if (!mesh || mesh->triangles.size() < 3) return;
  const Matrix4x4 model = transform()->localToWorldMatrix();
  // Applied right to left: model to world, world to camera, then projection.
  const Matrix4x4 mvp = camera.projectionMatrix() * camera.worldToCameraMatrix() * model;
  const Matrix4x4 inverse = model.Inverse();
  // Chosen from the camera, not from RenderTarget::active().
  RenderTarget& target = camera.targetTexture ? *camera.targetTexture : ScreenTarget::Get();
  std::vector<RasterVertex> tris;
  // Driven by the material slots, so a submesh without a slot is not drawn.
  for (std::size_t slot = 0; slot < materials_.size(); ++slot) {
    const MaterialPtr& m = materials_[slot];
    if (!m || !m->shader()) continue;
    const std::vector<std::uint32_t>& indices = mesh->TrianglesOfSlot(slot);
    if (indices.size() < 3) continue;
    // One output vertex per index: a quad with 4 vertices and 6 indices fills 6 entries. The
    // buffer is reused, and each pass overwrites all of it.
    tris.resize(indices.size());
    const Shader& shader = *m->shader();
    for (int p = 0; p < shader.passCount(); ++p) {
      // A copy, so the flag set next does not alter the shader's own pass.
      ShaderPass pass = shader.pass(p);
      pass.depthTestBlended = true;
      DrawUniforms uniforms;
      // Has to come before the vertex loop, because Project passes these uniforms to the vertex
      // function. The matrices are written after it, so they replace whatever bind put there.
      shader.bind()(MaterialView(m.get()), uniforms);
      for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
          // Stored row by row: row 1, column 2 goes to element 6.
          uniforms.objectToWorld[r * 4 + c] = model.m[r][c];
          uniforms.worldToObject[r * 4 + c] = inverse.m[r][c];
        }
      for (std::size_t i = 0; i < indices.size(); ++i) {
        const std::uint32_t k = indices[i];
        // Leaves the whole method: passes already submitted stay, while this pass and everything
        // after it are skipped.
        if (k >= mesh->vertices.size()) return;  // a broken mesh draws nothing further
        VertexIn v;
        const Vector3 pos = mesh->vertices[k];
        v.position[0] = pos.x, v.position[1] = pos.y, v.position[2] = pos.z;
        if (k < mesh->uv.size()) v.u = mesh->uv[k].x, v.v = mesh->uv[k].y;
        if (k < mesh->colors.size()) v.color = mesh->colors[k];
        if (k < mesh->tangents.size()) {
          const Vector4 t = mesh->tangents[k];
          v.tangent[0] = t.x, v.tangent[1] = t.y, v.tangent[2] = t.z, v.tangent[3] = t.w;
        } else {
          v.tangent[0] = 1, v.tangent[3] = -1;
        }
        const Vector3 n = k < mesh->normals.size() ? mesh->normals[k] : Vector3{0, 1, 0};
        v.normal[0] = n.x, v.normal[1] = n.y, v.normal[2] = n.z;
        tris[i] = Project(v, pass, uniforms, mvp);
      }
      Rasterizer::DrawTriangles(target, camera.pixelRect(), tris, pass, uniforms);
    }
  }
}

}  // namespace engine
