/*
 * Packs one buffer into an in-memory zip archive and reads the first named entry back out of one,
 * both through libzip. Much of the code is about ownership: libzip takes over a source only when
 * the call receiving it succeeds, so each failure path frees just what is still ours. Error texts
 * are copied before the object holding them is released.
 */
#include "engine/io/codec/zip.h"

#include <zip.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/core/device_clock.h"
#include "engine/io/codec/codec_limits.h"

namespace engine {
namespace {

std::string ZipMessage(zip_error_t* error) { return std::string("zip: ") + zip_error_strerror(error); }

struct ArchiveCloser {
  // Discarding closes an archive without writing anything back.
  void operator()(zip_t* z) const { zip_discard(z); }
};
struct FileCloser {
  void operator()(zip_file_t* f) const { zip_fclose(f); }
};

}  // namespace

Result<Bytes> ZipSingle(std::span<const std::uint8_t> data, std::string_view entry_name, int level,
                        std::optional<std::time_t> modified) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* sink = zip_source_buffer_create(nullptr, 0, 0, &error);
  if (!sink) {
    const std::string message = ZipMessage(&error);
    zip_error_fini(&error);
    return Result<Bytes>::Fail(message);
  }
  // The archive takes one reference on success and drops it when closed; this second one keeps the
  // finished bytes readable.
  zip_source_keep(sink);  // we read the archive back from it after the close
  zip_t* za = zip_open_from_source(sink, ZIP_TRUNCATE, &error);
  if (!za) {
    const std::string message = ZipMessage(&error);
    zip_error_fini(&error);
    // The failed open took no reference, so both the creating one and the kept one are dropped
    // here.
    zip_source_free(sink);
    zip_source_free(sink);
    return Result<Bytes>::Fail(message);
  }
  zip_error_fini(&error);
  // Used once za is open. The message is built first because the error lives inside za; the
  // discard then drops the archive's reference to sink and the free drops ours.
  auto fail = [&](zip_error_t* e) {
    const std::string message = ZipMessage(e);
    zip_discard(za);
    zip_source_free(sink);
    return Result<Bytes>::Fail(message);
  };
  // The bytes are not copied: data must stay valid until zip_close, which is when they are read
  // and compressed.
  zip_source_t* entry = zip_source_buffer(za, data.data(), data.size(), 0);
  if (!entry) return fail(zip_get_error(za));
  const std::string name(entry_name);
  const zip_int64_t index = zip_file_add(za, name.c_str(), entry, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
  if (index < 0) {
    // A failed add leaves entry with us, while after a successful one the archive owns it.
    zip_source_free(entry);
    return fail(zip_get_error(za));
  }
  const auto idx = static_cast<zip_uint64_t>(index);
  if (zip_set_file_compression(za, idx, ZIP_CM_DEFLATE, static_cast<zip_uint32_t>(std::clamp(level, 0, 9))) < 0 ||
      zip_file_set_mtime(za, idx, modified.value_or(static_cast<std::time_t>(DeviceClock::UtcNowMs() / 1000)), 0) < 0) {
    return fail(zip_get_error(za));
  }
  // Success frees za, so it must not be touched afterwards; on failure it is still open and fail
  // can discard it.
  if (zip_close(za) < 0) return fail(zip_get_error(za));

  Bytes out;
  zip_stat_t st;
  if (zip_source_stat(sink, &st) < 0 || zip_source_open(sink) < 0) {
    const std::string message = ZipMessage(zip_source_error(sink));
    zip_source_free(sink);
    return Result<Bytes>::Fail(message);
  }
  // The size is known from the stat, so one read should fill the buffer; any other count is
  // reported as a failure.
  out.resize(st.size);
  const zip_int64_t n = zip_source_read(sink, out.data(), out.size());
  zip_source_close(sink);
  zip_source_free(sink);
  if (n < 0 || static_cast<zip_uint64_t>(n) != st.size) return Result<Bytes>::Fail("zip: short read of archive");
  return out;
}

Result<Bytes> ZipFirstEntry(std::span<const std::uint8_t> archive) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* src = zip_source_buffer_create(archive.data(), archive.size(), 0, &error);
  if (!src) {
    const std::string message = ZipMessage(&error);
    zip_error_fini(&error);
    return Result<Bytes>::Fail(message);
  }
  // On success za owns src and frees it on every later return. ZIP_CHECKCONS adds stricter
  // consistency checks at opening.
  std::unique_ptr<zip_t, ArchiveCloser> za(zip_open_from_source(src, ZIP_RDONLY | ZIP_CHECKCONS, &error));
  if (!za) {
    const std::string message = ZipMessage(&error);
    zip_error_fini(&error);
    zip_source_free(src);
    return Result<Bytes>::Fail(message);
  }
  zip_error_fini(&error);
  const zip_int64_t count = zip_get_num_entries(za.get(), 0);
  if (count > static_cast<zip_int64_t>(Limits().zip_entries)) return Result<Bytes>::Fail("zip: too many entries");
  for (zip_int64_t i = 0; i < count; ++i) {
    const auto idx = static_cast<zip_uint64_t>(i);
    const char* name = zip_get_name(za.get(), idx, 0);
    // Entries without a name are passed over, and the first one with a name decides the result,
    // whether it succeeds or fails.
    if (!name || !*name) continue;
    zip_stat_t st;
    if (zip_stat_index(za.get(), idx, 0, &st) < 0) return Result<Bytes>::Fail(ZipMessage(zip_get_error(za.get())));
    const std::size_t cap = Limits().inflated_bytes;
    std::unique_ptr<zip_file_t, FileCloser> file(zip_fopen_index(za.get(), idx, 0));
    if (!file) return Result<Bytes>::Fail(ZipMessage(zip_get_error(za.get())));
    Bytes out;
    // The declared size is only a hint for the reservation and is capped, so a huge claim cannot
    // force a huge allocation.
    if (st.valid & ZIP_STAT_SIZE) out.reserve(std::min<std::size_t>(st.size, cap));
    std::uint8_t buf[64 * 1024];
    for (;;) {
      const zip_int64_t n = zip_fread(file.get(), buf, sizeof buf);
      if (n < 0) return Result<Bytes>::Fail(ZipMessage(zip_file_get_error(file.get())));
      if (n == 0) break;
      // The limit is tested on the bytes really produced, before they are stored, so out never
      // grows past cap; exactly cap bytes still pass.
      if (out.size() + static_cast<std::size_t>(n) > cap) return Result<Bytes>::Fail("decompressed size exceeds limit");
      out.insert(out.end(), buf, buf + n);
    }
    return out;
  }
  return Result<Bytes>::Fail("no entry with a name");
}

}  // namespace engine
