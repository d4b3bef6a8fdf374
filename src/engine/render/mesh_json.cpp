/*
 * Builds a mesh from JSON text, or returns null with a reason. The number lists are read and
 * checked against the vertex count first, then each submesh's indices, and only then are the flat
 * lists regrouped into vectors. A failure at any step drops the partly built mesh, so callers
 * never receive one with mismatched streams or indices out of range.
 */
#include "engine/render/mesh_json.h"

#include <cmath>
#include <limits>

#include "engine/io/codec/json.h"

namespace engine {
namespace {

// 1,048,576 vertices.
constexpr std::size_t kMaxVertices = 1u << 20;

// The numbers of `key` as floats, or false when the key holds anything else; an absent key gives an empty list.
bool Floats(const Json& j, const char* key, std::vector<float>& out) {
  out.clear();
  if (!j.contains(key)) return true;
  const Json& list = j[key];
  if (!list.is_array()) return false;
  out.reserve(list.size());
  for (const Json& v : list) {
    if (!v.is_number()) return false;
    // Tested after the conversion because a number such as 1e39 is finite as a double but not as a
    // float.
    const float f = v.get<float>();
    if (!std::isfinite(f)) return false;
    out.push_back(f);
  }
  return true;
}

// The error pointer may be null; the caller then learns only that parsing failed.
MeshPtr Fail(std::string* error, const std::string& why) {
  if (error) *error = why;
  return nullptr;
}

}  // namespace

MeshPtr ParseMeshJson(std::string_view text, const std::string& name, std::string* error) {
  std::string parseError;
  const std::optional<Json> parsed = TryParseJsonText(text, &parseError);
  if (!parsed) return Fail(error, "not JSON: " + parseError);
  const Json& j = *parsed;
  if (!j.is_object()) return Fail(error, "not a JSON object");
  std::vector<float> positions, normals, uv, colors;
  if (!Floats(j, "positions", positions)) return Fail(error, "\"positions\" is not a list of numbers");
  if (positions.empty() || positions.size() % 3 != 0) return Fail(error, "\"positions\" needs x, y, z per vertex");
  // Twelve numbers make 4 vertices; normals must then hold 12 numbers, uv 8 and colors 16, or be
  // absent or empty.
  const std::size_t count = positions.size() / 3;
  if (count > kMaxVertices) return Fail(error, "too many vertices");
  if (!Floats(j, "normals", normals) || (!normals.empty() && normals.size() != count * 3))
    return Fail(error, "\"normals\" needs x, y, z per vertex");
  if (!Floats(j, "uv", uv) || (!uv.empty() && uv.size() != count * 2))
    return Fail(error, "\"uv\" needs u, v per vertex");
  if (!Floats(j, "colors", colors) || (!colors.empty() && colors.size() != count * 4))
    return Fail(error, "\"colors\" needs r, g, b, a per vertex");
  if (!j.contains("submeshes") || !j["submeshes"].is_array() || j["submeshes"].empty())
    return Fail(error, "\"submeshes\" needs at least one list of indices");

  auto mesh = std::make_shared<Mesh>();
  mesh->name = name;
  for (const Json& sub : j["submeshes"]) {
    // An empty submesh passes, since 0 divides by 3, and its slot draws nothing.
    if (!sub.is_array() || sub.size() % 3 != 0) return Fail(error, "a submesh is no list of index triples");
    std::vector<std::uint32_t> indices;
    indices.reserve(sub.size());
    for (const Json& i : sub) {
      // Compared as 64-bit before narrowing, so -1 or 2^32 is refused and can't wrap into a valid
      // index.
      if (!i.is_number_integer() || i.get<std::int64_t>() < 0 ||
          i.get<std::int64_t>() >= static_cast<std::int64_t>(count))
        return Fail(error, "an index is not a vertex number below " + std::to_string(count));
      indices.push_back(static_cast<std::uint32_t>(i.get<std::int64_t>()));
    }
    // The indices are appended to the joint list before the move below empties them.
    mesh->triangles.insert(mesh->triangles.end(), indices.begin(), indices.end());
    mesh->submeshes.push_back(std::move(indices));
  }
  mesh->vertices.resize(count);
  for (std::size_t i = 0; i < count; ++i)
    mesh->vertices[i] = {positions[3 * i], positions[3 * i + 1], positions[3 * i + 2]};
  // Optional streams stay empty when absent, which readers of the mesh take as missing.
  if (!normals.empty()) {
    mesh->normals.resize(count);
    for (std::size_t i = 0; i < count; ++i) mesh->normals[i] = {normals[3 * i], normals[3 * i + 1], normals[3 * i + 2]};
  }
  if (!uv.empty()) {
    mesh->uv.resize(count);
    for (std::size_t i = 0; i < count; ++i) mesh->uv[i] = {uv[2 * i], uv[2 * i + 1]};
  }
  if (!colors.empty()) {
    mesh->colors.resize(count);
    for (std::size_t i = 0; i < count; ++i)
      mesh->colors[i] = Color{colors[4 * i], colors[4 * i + 1], colors[4 * i + 2], colors[4 * i + 3]};
  }
  // Must follow the filling of vertices, from which the box is computed.
  mesh->RecalculateBounds();
  return mesh;
}

}  // namespace engine
