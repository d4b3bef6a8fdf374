#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

// Zip and gzip of byte arrays for the storage and data layers. Decoding never throws: it gives none (with a
// warning line) and, in the forms that take one, the reason in errorMsg (none on success). Gunzip output is capped
// (engine CodecLimits), so a hostile download takes the normal failure path. Any thread.
class LV_ZipTool {
 public:
  using Bytes = std::vector<std::uint8_t>;

  // A zip archive with one entry named zipEntryName (UTF-8), stamped with the local time now, deflated at
  // level 0..9. None only when the zip library fails.
  static std::optional<Bytes> ZipCompress(std::span<const std::uint8_t> bytes, std::string_view zipEntryName,
                                          int level);
  // The bytes of the first entry whose name is not empty.
  static std::optional<Bytes> ZipDecompress(std::span<const std::uint8_t> bytes);
  static std::optional<Bytes> ZipDecompress(std::span<const std::uint8_t> bytes, std::optional<std::string>& errorMsg);

  // The callers of this system use level 3.
  static Bytes GZipCompress(std::span<const std::uint8_t> bytes, int level);
  // The same from a stream (read in 4096-byte blocks), as a new in-memory stream positioned at its start.
  static std::stringstream GZipCompress(std::istream& stream, int level);
  static std::optional<Bytes> GZipDecompress(std::span<const std::uint8_t> bytes);
  static std::optional<Bytes> GZipDecompress(std::span<const std::uint8_t> bytes, std::optional<std::string>& errorMsg);

  static constexpr std::size_t kStreamBufferSize = 4096;
};
