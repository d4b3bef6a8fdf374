/*
 * Wraps the engine's codec calls, turning their results into optionals and, when decoding fails,
 * into a warning and an error text. The decoding forms without an error argument run the others
 * with a local one that is thrown away, so both forms log alike. Nothing is kept between calls.
 */
#include "framework/resources/LV_ZipTool.h"

#include <istream>

#include "engine/core/log.h"
#include "engine/io/codec/gzip.h"
#include "engine/io/codec/zip.h"

std::optional<LV_ZipTool::Bytes> LV_ZipTool::ZipCompress(std::span<const std::uint8_t> bytes,
                                                         std::string_view zipEntryName, int level) {
  auto zipped = engine::ZipSingle(bytes, zipEntryName, level);
  if (!zipped) return std::nullopt;
  return std::move(*zipped);
}

std::optional<LV_ZipTool::Bytes> LV_ZipTool::ZipDecompress(std::span<const std::uint8_t> bytes) {
  std::optional<std::string> ignored;
  return ZipDecompress(bytes, ignored);
}

std::optional<LV_ZipTool::Bytes> LV_ZipTool::ZipDecompress(std::span<const std::uint8_t> bytes,
                                                           std::optional<std::string>& errorMsg) {
  auto entry = engine::ZipFirstEntry(bytes);
  if (!entry) {
    LOG_WARNING("zip decompress failed: " + entry.error());
    errorMsg = entry.error();
    return std::nullopt;
  }
  // Clears what an earlier failed call may have left, so a caller can reuse one string.
  errorMsg.reset();
  return std::move(*entry);
}

LV_ZipTool::Bytes LV_ZipTool::GZipCompress(std::span<const std::uint8_t> bytes, int level) {
  return engine::Gzip(bytes, level);
}

std::stringstream LV_ZipTool::GZipCompress(std::istream& stream, int level) {
  Bytes input;
  char buf[kStreamBufferSize];
  // The last, short block makes read fail but still has a count, hence the second test: 10000
  // bytes arrive as 4096, 4096 and 1808, and the next pass counts 0 and ends.
  while (stream.read(buf, sizeof buf) || stream.gcount() > 0) {
    input.insert(input.end(), buf, buf + stream.gcount());
  }
  const Bytes zipped = engine::Gzip(input, level);
  std::stringstream out(std::string(zipped.begin(), zipped.end()), std::ios::in | std::ios::out | std::ios::binary);
  return out;
}

std::optional<LV_ZipTool::Bytes> LV_ZipTool::GZipDecompress(std::span<const std::uint8_t> bytes) {
  std::optional<std::string> ignored;
  return GZipDecompress(bytes, ignored);
}

std::optional<LV_ZipTool::Bytes> LV_ZipTool::GZipDecompress(std::span<const std::uint8_t> bytes,
                                                            std::optional<std::string>& errorMsg) {
  auto out = engine::Gunzip(bytes);
  if (!out) {
    LOG_WARNING("gzip decompress failed: " + out.error());
    errorMsg = out.error();
    return std::nullopt;
  }
  errorMsg.reset();
  return std::move(*out);
}
