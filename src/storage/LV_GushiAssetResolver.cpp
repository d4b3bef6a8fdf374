/*
 * Converts between a set of named files and one packed byte block, in both directions. Reading
 * walks the bytes once with a cursor that checks each size before copying, decodes the table, then
 * cuts each file out of the data block. Writing builds the data block first, because the table
 * needs the positions in it and the key comes from its length. No state is kept between calls.
 */
#include "storage/LV_GushiAssetResolver.h"

#include <limits>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/io/codec/gzip.h"
#include "engine/io/codec/utf8.h"
#include "storage/StorageName.h"

std::string PerAssetInfo::Describe() const {
  return "[PerAssetInfo: name = " + name + ", extension = " + extension +
         ", startIndex = " + std::to_string(startIndex) + ", length = " + std::to_string(length) + "]";
}

namespace {

// Reads the archive front to back, unscrambling as it goes; throws std::runtime_error on a short or bad field.
class ArchiveReader {
 public:
  // Holds a view, not a copy, so the buffer must outlive the reader. It must have at least 2
  // bytes, as the position starts behind them.
  ArchiveReader(std::span<const std::uint8_t> bytes, bool scrambled, std::uint8_t key)
      : bytes_(bytes), scrambled_(scrambled), key_(key) {}

  engine::Bytes Take(std::size_t count, const char* what) {
    // Compared by subtraction, because pos_ + count could wrap for a huge count; pos_ never passes
    // the end, so the difference cannot.
    if (count > bytes_.size() - pos_) {
      throw std::runtime_error(std::string("archive cut short in the ") + what + " (needs " + std::to_string(count) +
                               " bytes at offset " + std::to_string(pos_) + ", has " +
                               std::to_string(bytes_.size() - pos_) + ")");
    }
    engine::Bytes out(bytes_.begin() + static_cast<std::ptrdiff_t>(pos_),
                      bytes_.begin() + static_cast<std::ptrdiff_t>(pos_ + count));
    if (scrambled_) {
      for (auto& b : out) b ^= key_;
    }
    pos_ += count;
    return out;
  }

  std::int32_t Int32(const char* what) {
    // Lowest byte first: 01 02 00 00 gives 513. The bytes are widened to unsigned so that the
    // shift by 24 cannot reach an int's sign bit.
    const auto b = Take(4, what);
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(b[0]) | static_cast<std::uint32_t>(b[1]) << 8 |
                                     static_cast<std::uint32_t>(b[2]) << 16 | static_cast<std::uint32_t>(b[3]) << 24);
  }
  std::int16_t Int16(const char* what) {
    const auto b = Take(2, what);
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(b[0] | b[1] << 8));
  }
  std::size_t Length(const char* what) {
    const std::int32_t n = Int32(what);
    // Refused before the cast, which would turn -1 into the largest size_t.
    if (n < 0) throw std::runtime_error(std::string("negative ") + what + " length " + std::to_string(n));
    return static_cast<std::size_t>(n);
  }

 private:
  std::span<const std::uint8_t> bytes_;
  bool scrambled_;
  std::uint8_t key_;
  std::size_t pos_ = 2;  // flag and key are read plain
};

void PutInt32(engine::Bytes& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

}  // namespace

std::optional<LV_GushiAssetSave> LV_GushiAssetResolver::ToStoryAsset(std::span<const std::uint8_t> bytes) {
  AssetMetaInfo meta;
  engine::Bytes data;
  try {
    if (bytes.size() < 2) throw std::runtime_error("archive cut short in the header");
    const bool scrambled = (bytes[0] & kFlag_Encode) != 0;
    ArchiveReader reader(bytes, scrambled, bytes[1]);
    // Tested before any length is read, so an unknown layout is never parsed.
    if (reader.Int16("version") >= 2) return std::nullopt;  // a newer format, not an error
    const engine::Bytes packedTable = reader.Take(reader.Length("table"), "table");
    auto table = engine::Gunzip(packedTable);
    if (!table) throw std::runtime_error("table: " + table.error());
    auto text = engine::DecodeUtf8Strict(*table);
    if (!text) throw std::runtime_error("table: " + text.error());
    // Taken before the JSON is parsed: a data block cut short rejects the whole archive even when
    // the table is intact.
    data = reader.Take(reader.Length("data block"), "data block");
    const engine::Json json = engine::ParseJsonText(*text);
    if (!json.is_object()) throw std::runtime_error("table is not a JSON object");
    engine::ReadJson(json, meta);
  } catch (const std::exception& e) {
    LOG_ERROR(std::string("StoryAssetParser : ToStoryAsset(): failed! msg = ") + StorageName::Printable(e.what()));
    return std::nullopt;
  }

  LV_GushiAssetSave archive;
  const auto dataLength = static_cast<std::int64_t>(data.size());
  for (const auto& info : meta.perAssetInfos) {
    const std::int64_t start = info.startIndex;
    // Computed in 64 bits, so the sum cannot overflow. The end is inclusive: in a block of 10
    // bytes, start 4 with length 6 ends at 9 and passes; length 7 ends at 10 and is skipped.
    const std::int64_t last = start + info.length - 1;
    if (info.length < 1 || start < 0 || start >= dataLength || last >= dataLength) {
      LOG_WARNING("StoryAssetParser : ToStoryAsset(): perAssetInfo error! perAssetInfo = " +
                  StorageName::Printable(info.Describe()) + ", dataBytesLength = " + std::to_string(data.size()));
      continue;
    }
    StoryAsset asset;
    asset.name = info.name;
    asset.extension = info.extension;
    asset.bytes.assign(data.begin() + start, data.begin() + last + 1);
    archive.assets.push_back(std::move(asset));
  }
  return archive;
}

std::optional<engine::Bytes> LV_GushiAssetResolver::_ToStoryAssetBytes(const LV_GushiAssetSave& archive, bool encode) {
  constexpr auto kMax = static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max());
  AssetMetaInfo meta;
  engine::Bytes data;
  for (const auto& asset : archive.assets) {
    // The first test keeps the subtraction in the second from wrapping. Together they keep the
    // total within int32, so the casts to int below lose nothing.
    if (data.size() > kMax || asset.bytes.size() > kMax - data.size()) {
      LOG_ERROR("StoryAssetParser : ToStoryAssetBytes(): archive larger than 2 GiB refused");
      return std::nullopt;
    }
    // Recorded before the bytes are appended, since the current size is this file's start: files
    // of 100 and 50 bytes get (0, 100) and (100, 50).
    meta.perAssetInfos.push_back(
        {asset.name, asset.extension, static_cast<int>(data.size()), static_cast<int>(asset.bytes.size())});
    data.insert(data.end(), asset.bytes.begin(), asset.bytes.end());
  }
  const auto text = engine::ToJson(meta);
  if (!text) return std::nullopt;
  const engine::Bytes table = engine::Gzip(engine::EncodeUtf8(*text), kTableGzipLevel);

  // A data block of 300 bytes (0x12C) gives the key 0x2C.
  const auto key = encode ? static_cast<std::uint8_t>(data.size() & 0xFF) : std::uint8_t{0};
  engine::Bytes out;
  out.reserve(12 + table.size() + data.size());
  out.push_back(encode ? kFlag_Encode : 0);
  out.push_back(key);
  out.push_back(static_cast<std::uint8_t>(kVersion_Compatibility & 0xFF));
  out.push_back(static_cast<std::uint8_t>((kVersion_Compatibility >> 8) & 0xFF));
  PutInt32(out, static_cast<std::uint32_t>(table.size()));
  out.insert(out.end(), table.begin(), table.end());
  PutInt32(out, static_cast<std::uint32_t>(data.size()));
  out.insert(out.end(), data.begin(), data.end());
  if (encode) {
    // Runs after every field is in place, so the version and both lengths are scrambled too.
    for (std::size_t i = 2; i < out.size(); ++i) out[i] ^= key;
  }
  return out;
}
