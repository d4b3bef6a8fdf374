/*
 * Compresses with a single deflate call into a buffer sized up front, and decompresses through a
 * fixed stack buffer so that the output size can be checked after each chunk. The decompression
 * loop ends when a member finishes with no input left or when an error text is set. Both ways pass
 * the one inflateEnd that frees zlib's state.
 */
#include "engine/io/codec/gzip.h"

#include <zlib.h>

#include <algorithm>

#include "engine/io/codec/codec_limits.h"

namespace engine {
namespace {
constexpr int kGzipWindow = 15 + 16;  // zlib: 16 selects the gzip wrapper
constexpr std::size_t kChunk = 64 * 1024;
}  // namespace

Bytes Gzip(std::span<const std::uint8_t> data, int level) {
  z_stream zs{};
  deflateInit2(&zs, std::clamp(level, 0, 9), Z_DEFLATED, kGzipWindow, 8, Z_DEFAULT_STRATEGY);
  // deflateBound reads the settings of the initialised stream, so it has to follow deflateInit2.
  Bytes out(deflateBound(&zs, static_cast<uLong>(data.size())) + 32);
  zs.next_in = const_cast<Bytef*>(data.data());
  zs.avail_in = static_cast<uInt>(data.size());
  zs.next_out = out.data();
  zs.avail_out = static_cast<uInt>(out.size());
  deflate(&zs, Z_FINISH);  // the bound guarantees one call suffices
  out.resize(zs.total_out);
  deflateEnd(&zs);
  return out;
}

Result<Bytes> Gunzip(std::span<const std::uint8_t> data) { return Gunzip(data, Limits().inflated_bytes); }

Result<Bytes> Gunzip(std::span<const std::uint8_t> data, std::size_t max_bytes) {
  if (data.empty()) return Result<Bytes>::Fail("truncated gzip data");
  z_stream zs{};
  if (inflateInit2(&zs, kGzipWindow) != Z_OK) return Result<Bytes>::Fail("invalid gzip data");
  Bytes out;
  out.reserve(std::min(max_bytes, data.size() * 4));
  zs.next_in = const_cast<Bytef*>(data.data());
  zs.avail_in = static_cast<uInt>(data.size());
  std::uint8_t buf[kChunk];
  const char* error = nullptr;
  for (;;) {
    zs.next_out = buf;
    zs.avail_out = sizeof buf;
    const int rc = inflate(&zs, Z_NO_FLUSH);
    const std::size_t produced = sizeof buf - zs.avail_out;
    // Checked before the insert, so out never grows past max_bytes; reaching it exactly is
    // allowed. With a cap of 100000, chunks of 65536 and 34464 bytes pass and one more byte fails.
    if (out.size() + produced > max_bytes) {
      error = "decompressed size exceeds limit";
      break;
    }
    out.insert(out.end(), buf, buf + produced);
    if (rc == Z_STREAM_END) {
      // Leftover input is read as another member, so trailing bytes that are not gzip data cause
      // an error instead of being ignored. The reset keeps the input position.
      if (zs.avail_in == 0) break;
      inflateReset(&zs);  // another member follows
      continue;
    }
    // Z_OK also covers a full output buffer. If the input ends early, a later call makes no
    // progress and returns Z_BUF_ERROR.
    if (rc == Z_OK) continue;
    // Z_BUF_ERROR: no progress was possible; with no input left the stream was cut short.
    error = rc == Z_BUF_ERROR && zs.avail_in == 0 ? "truncated gzip data" : "invalid gzip data";
    break;
  }
  inflateEnd(&zs);
  if (error) return Result<Bytes>::Fail(error);
  return out;
}

}  // namespace engine
