#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/codec/result.h"

namespace engine {

using Bytes = std::vector<std::uint8_t>;

// UTF-8 is the one text encoding of every file. Overlong forms, surrogates and values above U+10FFFF are invalid.

// Lenient decoding: one U+FFFD per maximal invalid subpart; a leading byte-order mark is dropped.
std::string DecodeUtf8(std::span<const std::uint8_t> bytes);
std::string DecodeUtf8(std::string_view bytes);

// Strict decoding: fails with "invalid UTF-8 at byte <offset>"; a leading byte-order mark is dropped.
Result<std::string> DecodeUtf8Strict(std::span<const std::uint8_t> bytes);

// Text to bytes, never with a byte-order mark. Invalid sequences in the text are replaced as in DecodeUtf8.
Bytes EncodeUtf8(std::string_view text);

// The text with each maximal invalid subpart replaced by U+FFFD (a byte-order mark is kept).
std::string ReplaceInvalidUtf8(std::string_view text);

bool IsValidUtf8(std::string_view text);

// Offset of the first invalid byte, or npos.
std::size_t FirstInvalidUtf8(std::string_view text);

// Decodes one scalar at text[pos]. Gives the code point and the byte count; an invalid sequence gives
// U+FFFD and the length of its maximal invalid subpart (at least 1).
struct Utf8Step {
  char32_t code_point;
  std::size_t length;
  bool valid;
};
Utf8Step NextUtf8(std::string_view text, std::size_t pos);

void AppendUtf8(std::string& out, char32_t code_point);

// Code points of a text decoded leniently.
std::u32string ToCodePoints(std::string_view text);

}  // namespace engine
