#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "storage/LV_ImageData.h"

// Reads and writes the picture container (".lv"). Layout, every integer a 32-bit signed little-endian value:
//
//   flag byte   bit 0: the metadata is gzip-compressed; bit 1: every later byte is XOR-ed with the key byte;
//               bits 2-7 are written 0 and ignored
//   key byte    only when bit 1 is set
//   L1, metadata   UTF-8 JSON of ImageMetaData, no byte-order mark (gzip when bit 0)
//   L2, line art   encoded image
//   L3, icon       encoded image
//   L4, colour     optional: present only if bytes remain after the icon; read only when L4 >= 1
//
// Stored files are also scrambled as a whole by the data layer's byte toggle; ToImageData undoes that first, the
// writers do not apply it. Any thread.
class LV_ImageDataResolver {
 public:
  static constexpr std::uint8_t kFlag_Compress = 1 << 0;
  static constexpr std::uint8_t kFlag_Encode = 1 << 1;
  static constexpr int kGzipLevel = 3;

  // Whether the writers gzip the metadata.
  static bool kCompressJsonData;

  // Undoes the whole-file scrambling in place (the caller's buffer changes), then reads the container. Null, with
  // one error line, for anything that is not a whole container: a negative or oversized length, a block cut short, a
  // broken gzip stream, malformed JSON. An empty buffer gives null without a log line.
  static LV_ImageDataPtr ToImageData(std::vector<std::uint8_t>& bytes);
  // Reads container bytes that are not scrambled (the writers' output); the same failures.
  static LV_ImageDataPtr ReadContainer(std::span<const std::uint8_t> bytes);
  // What the header and length fields of a container say (for tools).
  struct Layout {
    std::uint8_t flag = 0;
    std::optional<std::uint8_t> key;
    std::int32_t metadataLength = 0, lineArtLength = 0, iconLength = 0;
    std::optional<std::int32_t> colourLength;  // none when the file ends after the icon
  };

  // Like ReadContainer, with the reason of a failure instead of a log line, and the layout when asked for.
  static LV_ImageDataPtr TryReadContainer(std::span<const std::uint8_t> bytes, std::string& error,
                                          Layout* layout = nullptr);

  // Container bytes without key encoding (flag 0 or 1); none for null data.
  static std::optional<std::vector<std::uint8_t>> ToImageDataBytes(const LV_ImageData* data);
  // The same with every byte after the key byte XOR-ed with encodeKey (flag 2 or 3).
  static std::optional<std::vector<std::uint8_t>> ToImageDataBytesAndEncode(const LV_ImageData* data,
                                                                            std::uint8_t encodeKey);
};
