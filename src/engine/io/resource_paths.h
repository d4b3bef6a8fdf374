#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace engine {

// The kinds of packaged resources and the file extensions tried for each, in order.
enum class ResourceKind { Template, Text, Texture, Atlas, Audio };
std::span<const std::string_view> ResourceExtensions(ResourceKind kind);

// A resource path: case-sensitive, "/"-separated, relative to the package resource folder, without the file's
// last extension ("Data/ConfigData.json" names "Data/ConfigData.json.bytes"). Empty paths, absolute paths,
// "." or ".." segments and backslashes are refused.
bool IsValidResourcePath(std::string_view path);

// The file that a path names for a kind: the first "<root>/<path><ext>" that exists, or none.
std::optional<std::string> FindResourceFile(std::string_view path, ResourceKind kind);
// The same under a given root (tests, tools).
std::optional<std::string> FindResourceFile(const std::string& root, std::string_view path, ResourceKind kind);

}  // namespace engine
