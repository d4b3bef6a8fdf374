#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/vector.h"
#include "engine/render/color.h"

namespace engine {

// A UI vertex: position in the graphic's local units, colour, two uv sets, normal (0, 0, -1) and tangent
// (1, 0, 0, -1). Effects may rewrite any of them in a mesh modifier (a label writes its fade threshold to tangent.w).
struct UiVertex {
  Vector3 position;
  Color32 color{255, 255, 255, 255};
  Vector2 uv0;
  Vector2 uv1;
  Vector3 normal{0.f, 0.f, -1.f};
  Vector4 tangent{1.f, 0.f, 0.f, -1.f};
};

// Triangles over vertices; a quad is v0..v3 = (v0, v1, v2) + (v2, v3, v0).
struct UiMesh {
  std::vector<UiVertex> vertices;
  std::vector<std::uint32_t> indices;

  void clear() {
    vertices.clear();
    indices.clear();
  }
  bool empty() const { return indices.empty(); }
  void add_quad(const UiVertex& a, const UiVertex& b, const UiVertex& c, const UiVertex& d) {
    const auto base = static_cast<std::uint32_t>(vertices.size());
    vertices.push_back(a);
    vertices.push_back(b);
    vertices.push_back(c);
    vertices.push_back(d);
    indices.insert(indices.end(), {base, base + 1, base + 2, base + 2, base + 3, base});
  }
  // A quad from a local rect and a uv rect (x0, y0, x1, y1 each).
  void add_rect(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1, Color32 c) {
    UiVertex a, b, cc, d;
    a.position = {x0, y0, 0};
    a.uv0 = {u0, v0};
    b.position = {x0, y1, 0};
    b.uv0 = {u0, v1};
    cc.position = {x1, y1, 0};
    cc.uv0 = {u1, v1};
    d.position = {x1, y0, 0};
    d.uv0 = {u1, v0};
    a.color = b.color = cc.color = d.color = c;
    add_quad(a, b, cc, d);
  }
};

}  // namespace engine
