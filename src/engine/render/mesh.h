#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/bounds.h"
#include "engine/render/color.h"

namespace engine {

class Mesh;
using MeshPtr = std::shared_ptr<Mesh>;

// Triangles with per-vertex position, uv, colour and tangent (missing streams read uv (0, 0), white, (1, 0, 0, -1)).
class Mesh {
 public:
  std::string name;
  std::vector<Vector3> vertices;
  std::vector<Vector2> uv;
  std::vector<Color> colors;
  std::vector<Vector4> tangents;
  std::vector<Vector3> normals;          // per vertex, for lit programs (missing: (0, 1, 0))
  std::vector<std::uint32_t> triangles;  // index triples, every submesh in order
  // Index triples per submesh: material slot i draws submesh i. Empty: every slot draws `triangles`.
  std::vector<std::vector<std::uint32_t>> submeshes;

  // The triangles slot `slot` draws (none for a slot past the last submesh).
  const std::vector<std::uint32_t>& TrianglesOfSlot(std::size_t slot) const;

  // The box around the vertices, as last computed (RecalculateBounds; the built-ins keep theirs).
  const Bounds& bounds() const { return bounds_; }
  void RecalculateBounds();

  // The built-in "Quad": corners at +-0.5 in x and y, z 0, uv 0..1, facing -z (its normals too).
  static MeshPtr Quad();

 private:
  Bounds bounds_;
};

}  // namespace engine
