// Fuzzes the decoders of downloaded bytes: gzip, zip, Base64 and strict UTF-8 fail with their message and never
// exceed their output caps.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>

#include "engine/io/codec/base64.h"
#include "engine/io/codec/codec_limits.h"
#include "engine/io/codec/gzip.h"
#include "engine/io/codec/utf8.h"
#include "engine/io/codec/zip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  constexpr std::size_t kCap = 1 << 20;
  if (const auto g = engine::Gunzip(bytes, kCap); g ? g->size() > kCap : g.error().empty()) std::abort();
  engine::Limits().inflated_bytes = kCap;
  if (const auto z = engine::ZipFirstEntry(bytes); z ? z->size() > kCap : z.error().empty()) std::abort();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (const auto b = engine::Base64Decode(text); !b && b.error().empty()) std::abort();
  const auto strict = engine::DecodeUtf8Strict(bytes);
  const std::string lenient = engine::DecodeUtf8(bytes);
  if (!engine::IsValidUtf8(lenient)) std::abort();
  if (strict && *strict != lenient) std::abort();
  return 0;
}
