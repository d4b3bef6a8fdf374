// Fuzzes the mesh resource reader: any input gives none with a reason, or a mesh whose every stream has one entry
// per vertex and whose every index names a vertex.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/render/mesh_json.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  const auto mesh = engine::ParseMeshJson(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz", &error);
  if (!mesh) {
    if (error.empty()) std::abort();
    return 0;
  }
  const std::size_t n = mesh->vertices.size();
  if (n == 0 || (!mesh->uv.empty() && mesh->uv.size() != n) || (!mesh->normals.empty() && mesh->normals.size() != n) ||
      (!mesh->colors.empty() && mesh->colors.size() != n) || mesh->submeshes.empty())
    std::abort();
  for (const auto& sub : mesh->submeshes) {
    if (sub.size() % 3 != 0) std::abort();
    for (std::uint32_t i : sub)
      if (i >= n) std::abort();
  }
  return 0;
}
