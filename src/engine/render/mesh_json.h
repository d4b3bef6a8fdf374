#pragma once

#include <string>
#include <string_view>

#include "engine/render/mesh.h"

namespace engine {

// A mesh resource: one JSON object, every stream a flat list of numbers, one entry per vertex.
//   {"positions": [x, y, z, ...],        required, at least one vertex
//    "normals":   [x, y, z, ...],        optional
//    "uv":        [u, v, ...],           optional
//    "colors":    [r, g, b, a, ...],     optional (0..1)
//    "submeshes": [[i0, i1, i2, ...], ...]}  required, each a list of index triples below the vertex count
// Submesh i is drawn with material slot i. A stream of the wrong length, an index out of range, a non-number or a
// submesh whose length is no multiple of 3 refuses the whole file: none, and `error` says why.
MeshPtr ParseMeshJson(std::string_view text, const std::string& name, std::string* error = nullptr);

}  // namespace engine
