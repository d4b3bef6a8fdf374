#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "framework/resources/LVResDefine.h"

// Reads the mapping from resource paths to bundle names ("Config/build_info_temp" among the built-in texts).
class LVAssetTools {
 public:
  // None when the mapping file is missing or empty.
  static std::optional<std::vector<AssetConfig>> LoadAssetBundleConfig();
  // One entry per line "path|bundle": lines trimmed, empty ones skipped, split at "|" with empty parts
  // dropped, each part trimmed; a line with fewer than two parts is skipped. None for an empty text.
  static std::optional<std::vector<AssetConfig>> ParseConfig(std::string_view text);
};
