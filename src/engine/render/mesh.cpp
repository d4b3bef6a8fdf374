/*
 * Computes a mesh's box, picks the index list for a material slot and builds the unit quad. Bounds
 * are cached, so code that edits vertices must call RecalculateBounds afterwards.
 */
#include "engine/render/mesh.h"

namespace engine {

void Mesh::RecalculateBounds() {
  if (vertices.empty()) {
    bounds_ = {};
    return;
  }
  // Starting from a vertex and not from zero keeps the origin out of the box.
  Vector3 lo = vertices[0], hi = vertices[0];
  for (const Vector3& v : vertices) {
    lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
    hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
  }
  bounds_ = Bounds::FromMinMax(lo, hi);
}

const std::vector<std::uint32_t>& Mesh::TrianglesOfSlot(std::size_t slot) const {
  // Static, so the returned reference stays valid.
  static const std::vector<std::uint32_t> none;
  if (submeshes.empty()) return triangles;
  return slot < submeshes.size() ? submeshes[slot] : none;
}

MeshPtr Mesh::Quad() {
  auto m = std::make_shared<Mesh>();
  m->name = "Quad";
  m->vertices = {{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}};
  m->uv = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  m->normals.assign(4, Vector3{0, 0, -1});
  m->triangles = {0, 1, 2, 0, 2, 3};
  m->RecalculateBounds();
  return m;
}

}  // namespace engine
