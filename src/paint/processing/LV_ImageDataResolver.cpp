/*
 * Turns container bytes into picture data and back. ToImageData unscrambles and hands over to
 * ReadContainer, which logs failures; TryReadContainer turns exceptions into an error text; Parse
 * pulls the blocks in file order through a ContainerReader, whose position and key carry over from
 * one read to the next. Writing builds the plain container first and derives the encoded form from
 * those finished bytes, so both forms share one block order.
 */
#include "paint/processing/LV_ImageDataResolver.h"

#include <cstring>
#include <stdexcept>
#include <string_view>

#include "engine/core/log.h"
#include "engine/io/codec/gzip.h"
#include "engine/io/codec/json.h"
#include "storage/SerializeUtil.h"

// Affects writing only: the reader goes by the flag bit of each container, so both kinds stay
// readable whatever this is set to.
bool LV_ImageDataResolver::kCompressJsonData = true;

namespace {

// Walks the container, undoing the key encoding of each byte as it is taken. Every length is checked against what
// the buffer still holds before anything is allocated, so a hostile length costs nothing.
class ContainerReader {
 public:
  explicit ContainerReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  bool AtEnd() const { return pos_ >= bytes_.size(); }
  // Cannot wrap below zero, because Need runs before every advance of pos_ and keeps it within the
  // buffer.
  std::size_t Remaining() const { return bytes_.size() - pos_; }

  // Returns the byte without applying the key, which suits the flag and key bytes: both are stored
  // plain.
  std::uint8_t ReadByte(const char* what) {
    Need(1, what);
    return bytes_[pos_++];
  }
  // Until this is called the key is 0, and XOR with 0 changes nothing, so plain containers take
  // the same path as encoded ones.
  void SetKey(std::uint8_t key) { key_ = key; }

  std::int32_t ReadLength(const char* block) {
    Need(4, block);
    std::uint8_t raw[4];
    for (auto& b : raw) b = static_cast<std::uint8_t>(bytes_[pos_++] ^ key_);
    // Lowest byte first: 10 01 00 00 in hex gives 0x10 + 0x100 = 272. Widening to unsigned before
    // the shift keeps a top byte of 0x80 or more out of the sign bit of an int.
    const std::uint32_t v = static_cast<std::uint32_t>(raw[0]) | static_cast<std::uint32_t>(raw[1]) << 8 |
                            static_cast<std::uint32_t>(raw[2]) << 16 | static_cast<std::uint32_t>(raw[3]) << 24;
    return static_cast<std::int32_t>(v);
  }

  std::vector<std::uint8_t> ReadBlock(std::int32_t length, const char* block) {
    // Tested before the cast to size_t, where -1 would become a huge size and be reported as a
    // truncated block.
    if (length < 0) throw std::runtime_error(std::string("negative length ") + std::to_string(length) + " of " + block);
    Need(static_cast<std::size_t>(length), block);
    std::vector<std::uint8_t> out(bytes_.begin() + static_cast<std::ptrdiff_t>(pos_),
                                  bytes_.begin() + static_cast<std::ptrdiff_t>(pos_ + length));
    pos_ += static_cast<std::size_t>(length);
    if (key_ != 0) {
      for (auto& b : out) b ^= key_;
    }
    return out;
  }

 private:
  void Need(std::size_t n, const char* what) const {
    if (Remaining() < n) {
      throw std::runtime_error(std::string("truncated: ") + what + " needs " + std::to_string(n) + " bytes, " +
                               std::to_string(Remaining()) + " left");
    }
  }

  std::span<const std::uint8_t> bytes_;
  std::size_t pos_ = 0;
  std::uint8_t key_ = 0;
};

void AppendLength(std::vector<std::uint8_t>& out, std::size_t length) {
  if (length > static_cast<std::size_t>(INT32_MAX)) throw std::length_error("block larger than 2 GiB");
  const auto v = static_cast<std::uint32_t>(length);
  // The inverse of ReadLength: 272 is written as 10 01 00 00 in hex.
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void AppendBlock(std::vector<std::uint8_t>& out, std::span<const std::uint8_t> block) {
  AppendLength(out, block.size());
  out.insert(out.end(), block.begin(), block.end());
}

// Fills the layout field by field as it reads, so after a throw the caller still has the values
// read up to the failing block.
LV_ImageDataPtr Parse(std::span<const std::uint8_t> bytes, LV_ImageDataResolver::Layout& layout) {
  ContainerReader reader(bytes);
  const std::uint8_t flag = reader.ReadByte("the flag byte");
  layout.flag = flag;
  if (flag & LV_ImageDataResolver::kFlag_Encode) {
    layout.key = reader.ReadByte("the key byte");
    reader.SetKey(*layout.key);
  }
  layout.metadataLength = reader.ReadLength("the metadata length");
  std::vector<std::uint8_t> meta = reader.ReadBlock(layout.metadataLength, "the metadata");
  // A zero-length block is no gzip stream, so it is taken as "no metadata" even when the compress
  // bit is set.
  if ((flag & LV_ImageDataResolver::kFlag_Compress) && !meta.empty()) {
    auto inflated = engine::Gunzip(meta);
    if (!inflated) throw std::runtime_error(inflated.error());
    meta = std::move(*inflated);
  }
  auto data = std::make_shared<LV_ImageData>();
  layout.lineArtLength = reader.ReadLength("the line art length");
  data->imageBytes = reader.ReadBlock(layout.lineArtLength, "the line art");
  layout.iconLength = reader.ReadLength("the icon length");
  data->imageIconBytes = reader.ReadBlock(layout.iconLength, "the icon");
  if (!reader.AtEnd()) {
    const std::int32_t length = reader.ReadLength("the colour image length");
    layout.colourLength = length;
    // A zero or negative length means no colour image here, whereas ReadBlock would throw on a
    // negative one. Bytes after this block are not looked at.
    if (length >= 1) data->imageOriginalColorBytes = reader.ReadBlock(length, "the colour image");
  }
  // Tested after inflating, since a compressed block can hold an empty text; metaData then stays
  // null.
  if (!meta.empty()) {
    const std::string_view text(reinterpret_cast<const char*>(meta.data()), meta.size());
    data->metaData = std::make_shared<ImageMetaData>(engine::FromJson<ImageMetaData>(text));
  }
  return data;
}

}  // namespace

LV_ImageDataPtr LV_ImageDataResolver::ToImageData(std::vector<std::uint8_t>& bytes) {
  SerializeUtil::DecodeBytes(bytes);
  return ReadContainer(bytes);
}

LV_ImageDataPtr LV_ImageDataResolver::ReadContainer(std::span<const std::uint8_t> bytes) {
  // Parse would fail on an empty buffer for want of a flag byte, and that failure would be logged.
  if (bytes.empty()) return nullptr;  // no data at all, the caller's "null buffer": nothing to report
  std::string error;
  auto data = TryReadContainer(bytes, error);
  if (!data) LOG_ERROR("ImageDataParser : ToImageData(): failed! msg = " + error);
  return data;
}

LV_ImageDataPtr LV_ImageDataResolver::TryReadContainer(std::span<const std::uint8_t> bytes, std::string& error,
                                                       Layout* layout) {
  Layout scratch;
  try {
    return Parse(bytes, layout ? *layout : scratch);
  } catch (const std::exception& e) {
    error = e.what();
  }
  return nullptr;
}

std::optional<std::vector<std::uint8_t>> LV_ImageDataResolver::ToImageDataBytes(const LV_ImageData* data) {
  if (!data) return std::nullopt;
  std::vector<std::uint8_t> json;
  if (data->metaData) {
    auto text = engine::ToJson(*data->metaData);
    if (!text) return std::nullopt;
    json.assign(text->begin(), text->end());
  }
  std::uint8_t flag = 0;
  // Picture data without metadata passes through here too: the empty text is compressed and
  // flagged like any other.
  if (kCompressJsonData) {
    json = engine::Gzip(json, kGzipLevel);
    flag = kFlag_Compress;
  }
  std::vector<std::uint8_t> out;
  // One flag byte plus four lengths of 4 bytes each make the 17 bytes beside the blocks.
  out.reserve(1 + 16 + json.size() + data->imageBytes.size() + data->imageIconBytes.size() +
              data->imageOriginalColorBytes.size());
  out.push_back(flag);
  try {
    // The order must match the reads in Parse, as nothing in the bytes names a block. An empty
    // colour image still gets its length of 0.
    AppendBlock(out, json);
    AppendBlock(out, data->imageBytes);
    AppendBlock(out, data->imageIconBytes);
    AppendBlock(out, data->imageOriginalColorBytes);
  } catch (const std::exception& e) {
    LOG_ERROR(std::string("ImageDataParser : ToImageDataBytes(): failed! msg = ") + e.what());
    return std::nullopt;
  }
  return out;
}

std::optional<std::vector<std::uint8_t>> LV_ImageDataResolver::ToImageDataBytesAndEncode(const LV_ImageData* data,
                                                                                         std::uint8_t encodeKey) {
  auto plain = ToImageDataBytes(data);
  if (!plain) return std::nullopt;
  std::vector<std::uint8_t> out;
  out.reserve(plain->size() + 1);
  // Adding equals setting the bit, because the plain flag is only 0 or 1: 1 + 2 = 3.
  out.push_back(static_cast<std::uint8_t>((*plain)[0] + kFlag_Encode));
  out.push_back(encodeKey);
  // Starts at 1 because the flag has already been written unencoded. XOR undoes itself: with key
  // 0x5A, 0x10 is stored as 0x4A and reads back as 0x10.
  for (std::size_t i = 1; i < plain->size(); ++i) out.push_back(static_cast<std::uint8_t>((*plain)[i] ^ encodeKey));
  return out;
}
