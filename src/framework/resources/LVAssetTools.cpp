/*
 * Turns the mapping text into AssetConfig entries. LoadAssetBundleConfig finds and reads the whole
 * file, then ParseConfig cuts it into lines and parts as views and copies the text only for
 * entries it keeps.
 */
#include "framework/resources/LVAssetTools.h"

#include <cctype>
#include <string>

#include "engine/io/files.h"
#include "engine/io/resource_paths.h"

namespace {
// Also removes the '\r' left by Windows line ends. The casts matter because isspace is undefined
// for negative char values.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}
}  // namespace

std::optional<std::vector<AssetConfig>> LVAssetTools::ParseConfig(std::string_view text) {
  if (text.empty()) return std::nullopt;
  std::vector<AssetConfig> out;
  std::size_t start = 0;
  // After a last line without '\n', start becomes size + 1, which ends the loop: for "a|b" it goes
  // from 0 to 4.
  while (start <= text.size()) {
    const std::size_t nl = text.find('\n', start);
    const std::string_view line = Trim(text.substr(start, nl == std::string_view::npos ? nl : nl - start));
    start = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
    if (line.empty()) continue;
    std::vector<std::string_view> parts;
    std::size_t p = 0;
    // "a||b|c" gives the parts a, b and c; the entry uses a and b, and further parts are ignored.
    while (p <= line.size()) {
      const std::size_t bar = line.find('|', p);
      const std::string_view part = line.substr(p, bar == std::string_view::npos ? bar : bar - p);
      if (!part.empty()) parts.push_back(part);
      if (bar == std::string_view::npos) break;
      p = bar + 1;
    }
    if (parts.size() < 2) continue;
    // Copies are needed because the views point into text, which the caller may free.
    out.push_back({std::string(Trim(parts[0])), std::string(Trim(parts[1]))});
  }
  return out;
}

std::optional<std::vector<AssetConfig>> LVAssetTools::LoadAssetBundleConfig() {
  const auto file = engine::FindResourceFile(LVResDefine::Path_ConfigFile_InResources, engine::ResourceKind::Text);
  if (!file) return std::nullopt;
  const auto text = engine::files::ReadAllText(*file);
  if (!text || text->empty()) return std::nullopt;
  return ParseConfig(*text);
}
