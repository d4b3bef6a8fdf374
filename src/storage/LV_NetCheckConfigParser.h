#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "storage/ConfigMD5Info.h"

// Reads the check list (gzip of UTF-8 JSON of NetCheckData) into an MD5 record: the total config, event and
// Christmas config entries, one picture entry per id (image data ".lv" and thumbnail ".png"/".jpg") and one
// archive entry per story (".s2"), in order of first appearance; a later entry for the same slot wins.
// A damaged list gives none with one error line; entries of unknown kinds are logged and skipped.
class LV_NetCheckConfigParser {
 public:
  static std::optional<ConfigMD5Info> ParseCompressdBytes(std::span<const std::uint8_t> srcBytes);
  static std::optional<ConfigMD5Info> Parse(std::string_view json);
};
