#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/io/codec/base64.h"
#include "engine/io/codec/json.h"
#include "storage/StoryAsset.h"

// One entry of an archive's table: where a file's bytes lie in the data block.
struct PerAssetInfo {
  std::string name;
  std::string extension;
  int startIndex = 0;
  int length = 0;
  BRIMVALE_JSON(PerAssetInfo, name, extension, startIndex, length)

  // "[PerAssetInfo: name = …, extension = …, startIndex = …, length = …]", for logs.
  std::string Describe() const;
};

struct AssetMetaInfo {
  std::vector<PerAssetInfo> perAssetInfos;
  BRIMVALE_JSON(AssetMetaInfo, perAssetInfos)
};

// The ".s2" story asset archive, little-endian throughout:
//
//   offset  size  field
//   0       1     flag: bit 0 (kFlag_Encode) set = every byte from offset 2 on is XOR-ed with the key byte
//   1       1     key (0 in a plain archive)
//   2       2     version, int16 (kVersion_Compatibility; 2 or more is a newer format and reads as none)
//   4       4     M, int32: length of the table
//   8       M     table: gzip (level 3) of the UTF-8 JSON of AssetMetaInfo
//   8+M     4     D, int32: length of the data block
//   12+M    D     data: the files' bytes, concatenated in table order
//
// Reading never throws: a damaged archive gives none with one error line, and a table entry that does not lie
// inside the data block is logged and skipped while the others are returned.
class LV_GushiAssetResolver {
 public:
  static constexpr std::uint8_t kFlag_Encode = 1;
  static constexpr std::int16_t kVersion_Compatibility = 1;
  static constexpr int kTableGzipLevel = 3;

  static std::optional<LV_GushiAssetSave> ToStoryAsset(std::span<const std::uint8_t> bytes);
  static std::optional<LV_GushiAssetSave> ToStoryAsset(const engine::Bytes& bytes) {
    return ToStoryAsset(std::span<const std::uint8_t>(bytes));
  }
  static std::optional<LV_GushiAssetSave> ToStoryAsset(const std::optional<engine::Bytes>& bytes) {
    return bytes ? ToStoryAsset(std::span<const std::uint8_t>(*bytes)) : std::nullopt;
  }

  // A plain archive / a scrambled one (key = low 8 bits of the data block's length). None when the table cannot
  // be written or a size does not fit its 32-bit field.
  static std::optional<engine::Bytes> ToStoryAssetBytes(const LV_GushiAssetSave& archive) {
    return _ToStoryAssetBytes(archive, false);
  }
  static std::optional<engine::Bytes> ToStoryAssetBytesAndEncode(const LV_GushiAssetSave& archive) {
    return _ToStoryAssetBytes(archive, true);
  }
  static std::optional<engine::Bytes> _ToStoryAssetBytes(const LV_GushiAssetSave& archive, bool encode);
};
