/*
 * Finds the file behind a resource path that is given without an extension. The path is validated
 * first, then each extension of the requested kind is tried in table order under the root, and the
 * first regular file found wins.
 */
#include "engine/io/resource_paths.h"

#include <array>

#include "engine/io/files.h"
#include "engine/io/roots.h"

namespace engine {
namespace {
constexpr std::array<std::string_view, 1> kTemplate{".prefab"};
// Order is priority: when "a.txt" and "a.json" both exist, a Text lookup for "a" returns "a.txt".
constexpr std::array<std::string_view, 5> kText{".txt", ".json", ".bytes", ".csv", ".xml"};
constexpr std::array<std::string_view, 3> kTexture{".png", ".jpg", ".jpeg"};
constexpr std::array<std::string_view, 1> kAtlas{".atlas"};  // beside a .png of the same name
constexpr std::array<std::string_view, 2> kAudio{".wav", ".ogg"};
}  // namespace

std::span<const std::string_view> ResourceExtensions(ResourceKind kind) {
  switch (kind) {
    case ResourceKind::Template: return kTemplate;
    case ResourceKind::Text: return kText;
    case ResourceKind::Texture: return kTexture;
    case ResourceKind::Atlas: return kAtlas;
    case ResourceKind::Audio: return kAudio;
  }
  // A value outside the enum gets an empty span, so a lookup with it finds nothing.
  return {};
}

bool IsValidResourcePath(std::string_view path) {
  if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos) return false;
  std::size_t start = 0;
  for (;;) {
    const std::size_t slash = path.find('/', start);
    const std::string_view seg = path.substr(start, slash == std::string_view::npos ? slash : slash - start);
    // "a//b" and "a/" fail on an empty segment and "a/../b" on "..", while dots inside a name, as
    // in "a..b", are allowed.
    if (seg.empty() || seg == "." || seg == "..") return false;
    if (slash == std::string_view::npos) return true;
    start = slash + 1;
  }
}

std::optional<std::string> FindResourceFile(const std::string& root, std::string_view path, ResourceKind kind) {
  if (!IsValidResourcePath(path)) return std::nullopt;
  const std::string base = root + "/" + std::string(path);
  for (const std::string_view ext : ResourceExtensions(kind)) {
    std::string candidate = base + std::string(ext);
    if (files::Exists(candidate)) return candidate;
  }
  return std::nullopt;
}

std::optional<std::string> FindResourceFile(std::string_view path, ResourceKind kind) {
  return FindResourceFile(Roots::PackageResources(), path, kind);
}

}  // namespace engine
