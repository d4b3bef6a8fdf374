/*
 * Converts between bytes and padded Base64 text through OpenSSL's EVP block functions. Decoding
 * strips whitespace, then checks length, padding and alphabet itself and applies the size cap
 * before it allocates the output, so OpenSSL receives only whole groups of four characters. Bad
 * text comes back as a failed Result, not an exception.
 */
#include "engine/io/codec/base64.h"

#include <openssl/evp.h>

#include "engine/io/codec/codec_limits.h"

namespace engine {
namespace {

bool IsAsciiSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

bool IsBase64Char(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

}  // namespace

std::string Base64Encode(std::span<const std::uint8_t> data) {
  // Each started group of three bytes gives four characters: 4 bytes give 4 * (6 / 3) = 8.
  // EVP_EncodeBlock also writes a NUL after them, which lands on the string's own terminator.
  std::string out(4 * ((data.size() + 2) / 3), '\0');
  if (data.empty()) return out;
  const int n =
      EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), data.data(), static_cast<int>(data.size()));
  out.resize(static_cast<std::size_t>(n));
  return out;
}

std::string Base64Encode(std::string_view data) {
  return Base64Encode(std::span(reinterpret_cast<const std::uint8_t*>(data.data()), data.size()));
}

Result<Bytes> Base64Decode(std::string_view text) {
  static const std::string kInvalid = "invalid Base64 text";
  std::string clean;
  clean.reserve(text.size());
  for (const char c : text) {
    if (!IsAsciiSpace(c)) clean.push_back(c);
  }
  if (clean.size() % 4 != 0) return Result<Bytes>::Fail(kInvalid);
  std::size_t padding = 0;
  if (!clean.empty() && clean.back() == '=') ++padding;
  // At most two '=' at the end count as padding. One elsewhere stays in the range checked below
  // and fails there: in "AB=C" padding is 1 and index 2 holds the '='.
  if (clean.size() > 1 && clean[clean.size() - 2] == '=') ++padding;
  for (std::size_t i = 0; i < clean.size() - padding; ++i) {
    if (!IsBase64Char(clean[i])) return Result<Bytes>::Fail(kInvalid);
  }
  const std::size_t decoded = clean.size() / 4 * 3 - padding;
  if (decoded > Limits().base64_bytes) return Result<Bytes>::Fail("decoded size exceeds limit");
  // EVP_DecodeBlock writes three bytes per four characters, padding included, so the buffer has
  // the full size and is trimmed afterwards: "TWE=" needs 3 bytes here and keeps 2.
  Bytes out(clean.size() / 4 * 3);
  if (clean.empty()) return out;
  const int n =
      EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(clean.data()), static_cast<int>(clean.size()));
  if (n < 0) return Result<Bytes>::Fail(kInvalid);
  out.resize(decoded);
  return out;
}

}  // namespace engine
