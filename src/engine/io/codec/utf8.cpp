/*
 * Validates, repairs, decodes and encodes UTF-8. NextUtf8 is the one place that judges byte
 * sequences, and the scanning, replacing and code point functions walk the text by the length it
 * returns, which is at least 1, so their loops end. Lenient and strict decoding both drop a
 * leading byte-order mark first and differ only in what they do with a bad sequence.
 */
#include "engine/io/codec/utf8.h"

namespace engine {
namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";
constexpr char32_t kReplacement = 0xFFFD;

std::string_view AsView(std::span<const std::uint8_t> bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

std::string_view WithoutBom(std::string_view s) { return s.starts_with(kBom) ? s.substr(kBom.size()) : s; }

}  // namespace

// Needs pos < text.size(), since the first byte is read unchecked. The bytes E2 82 AC give 0x2,
// then 0x82, then 0x20AC, with length 3.
Utf8Step NextUtf8(std::string_view text, std::size_t pos) {
  auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
  const std::uint8_t b0 = byte(pos);
  if (b0 < 0x80) return {b0, 1, true};
  std::size_t need;
  char32_t cp;
  std::uint8_t lo = 0x80, hi = 0xBF;  // the allowed range of the second byte (excludes overlongs, surrogates)
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    need = 1;
    cp = b0 & 0x1F;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    need = 2;
    cp = b0 & 0x0F;
    // E0 80 80 would be an overlong form of U+0000, so after E0 the second byte starts at A0.
    if (b0 == 0xE0) lo = 0xA0;
    // ED A0 80 would be the surrogate U+D800.
    if (b0 == 0xED) hi = 0x9F;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    need = 3;
    cp = b0 & 0x07;
    // The two F limits keep the result within U+10000..U+10FFFF.
    if (b0 == 0xF0) lo = 0x90;
    if (b0 == 0xF4) hi = 0x8F;
  } else {
    // Covers stray continuation bytes, C0 and C1, which could only start overlong forms, and F5
    // and above.
    return {kReplacement, 1, false};
  }
  std::size_t i = 1;
  for (; i <= need; ++i) {
    if (pos + i >= text.size()) return {kReplacement, i, false};
    const std::uint8_t b = byte(pos + i);
    const std::uint8_t min = i == 1 ? lo : 0x80;
    const std::uint8_t max = i == 1 ? hi : 0xBF;
    // The offending byte isn't counted, so it is read again as a possible start: E2 82 41 gives
    // one U+FFFD of length 2, then "A".
    if (b < min || b > max) return {kReplacement, i, false};
    cp = (cp << 6) | (b & 0x3F);
  }
  return {cp, need + 1, true};
}

void AppendUtf8(std::string& out, char32_t cp) {
  // Values that UTF-8 cannot carry become U+FFFD, so what is appended is valid for any input.
  // U+00E9 takes the two-byte branch and gives C3 A9.
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

std::size_t FirstInvalidUtf8(std::string_view text) {
  for (std::size_t pos = 0; pos < text.size();) {
    const Utf8Step step = NextUtf8(text, pos);
    if (!step.valid) return pos;
    pos += step.length;
  }
  return std::string_view::npos;
}

bool IsValidUtf8(std::string_view text) { return FirstInvalidUtf8(text) == std::string_view::npos; }

std::string ReplaceInvalidUtf8(std::string_view bytes) {
  const std::size_t bad = FirstInvalidUtf8(bytes);
  if (bad == std::string_view::npos) return std::string(bytes);
  std::string out(bytes.substr(0, bad));
  // A bad part of one byte grows to the three bytes of U+FFFD, so the result can outgrow this
  // reserve; the string then reallocates.
  out.reserve(bytes.size() + 8);
  for (std::size_t pos = bad; pos < bytes.size();) {
    const Utf8Step step = NextUtf8(bytes, pos);
    if (step.valid) {
      out.append(bytes.substr(pos, step.length));
    } else {
      AppendUtf8(out, kReplacement);
    }
    pos += step.length;
  }
  return out;
}

std::string DecodeUtf8(std::string_view bytes) { return ReplaceInvalidUtf8(WithoutBom(bytes)); }

std::string DecodeUtf8(std::span<const std::uint8_t> bytes) { return DecodeUtf8(AsView(bytes)); }

Result<std::string> DecodeUtf8Strict(std::span<const std::uint8_t> bytes) {
  std::string_view text = AsView(bytes);
  const std::size_t skipped = text.starts_with(kBom) ? kBom.size() : 0;
  text = text.substr(skipped);
  const std::size_t bad = FirstInvalidUtf8(text);
  if (bad != std::string_view::npos) {
    // The mark's three bytes are added back so that the offset refers to the caller's input: a bad
    // byte right after the mark is reported at 3.
    return Result<std::string>::Fail("invalid UTF-8 at byte " + std::to_string(bad + skipped));
  }
  return std::string(text);
}

Bytes EncodeUtf8(std::string_view text) {
  const std::string clean = ReplaceInvalidUtf8(text);
  return Bytes(clean.begin(), clean.end());
}

std::u32string ToCodePoints(std::string_view text) {
  std::u32string out;
  // Each step uses at least one byte, so the byte count is an upper bound for the code points.
  out.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) {
    const Utf8Step step = NextUtf8(text, pos);
    out.push_back(step.code_point);
    pos += step.length;
  }
  return out;
}

}  // namespace engine
