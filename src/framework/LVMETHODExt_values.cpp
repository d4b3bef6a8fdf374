/*
 * Converts colours between float and byte channels and reads integers, floats and booleans from
 * text. The quiet parsers do the reading and answer none on failure; ToInt and ToFloat wrap them,
 * adding the zero for absent text and the warning for bad text.
 */
#include <cctype>
#include <charconv>
#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "framework/LVMETHODExt.h"

namespace {

std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

void LogBad(const char* what, std::string_view text) {
  LOG_WARNING(std::string("not ") + what + ": \"" + std::string(text) + "\"");
}

// Rounds down, so 0.5 gives 127.5 and then 127, where LVColTools::ColorToInt rounds the same
// channel to 128.
std::uint8_t LowByteOfFloor(float channel) {
  const float scaled = channel * 255.0f;
  if (!(scaled > 0.0f)) return 0;    // also NaN
  if (scaled >= 255.0f) return 255;  // saturate rather than wrap
  return static_cast<std::uint8_t>(static_cast<int>(std::floor(scaled)) & 0xFF);
}

}  // namespace

engine::Color32 LVMETHODExt::ToColor32(const engine::Color& c) {
  return {LowByteOfFloor(c.r), LowByteOfFloor(c.g), LowByteOfFloor(c.b), LowByteOfFloor(c.a)};
}

engine::Color LVMETHODExt::ToColor(const engine::Color32& c) {
  return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
}

std::optional<int> LVMETHODExt::ParseIntQuiet(std::string_view text) {
  std::string_view s = Trim(text);
  // from_chars accepts a minus but not a plus, so a leading plus is removed first: " +12 " reads
  // as 12.
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  int value = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  // The whole text must be used up, so "12a" gives none, as does a number too large for int.
  if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return value;
}

std::optional<float> LVMETHODExt::ParseFloatQuiet(std::string_view text) {
  std::string_view s = Trim(text);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  float value = 0;
  // from_chars never consults the locale: "1.5" is one and a half on every machine.
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::general);
  // from_chars also accepts "inf" and "nan"; the isfinite test turns these into none. "1e3" reads
  // as 1000.
  if (s.empty() || ec != std::errc() || end != s.data() + s.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<int> LVMETHODExt::ToInt(std::optional<std::string_view> text) {
  // Absent text is a silent 0, whereas text that is present but blank fails to parse and is warned
  // about.
  if (!text) return 0;
  std::optional<int> value = ParseIntQuiet(*text);
  if (!value) LogBad("an integer", *text);
  return value;
}

std::optional<float> LVMETHODExt::ToFloat(std::optional<std::string_view> text) {
  if (!text) return 0.0f;
  std::optional<float> value = ParseFloatQuiet(*text);
  if (!value) LogBad("a number", *text);
  return value;
}

std::optional<bool> LVMETHODExt::ToBool(std::optional<std::string_view> text) {
  if (!text) return false;
  // The digits are compared before trimming, so they must stand alone: " 1 " is not matched here
  // and ends in the warning, while " True " is accepted below.
  if (*text == "0") return false;
  if (*text == "1") return true;
  const std::string_view s = Trim(*text);
  // Only the text is lowered, so the word passed in must already be lower case.
  auto equals = [&](std::string_view word) {
    if (s.size() != word.size()) return false;
    for (std::size_t i = 0; i < s.size(); ++i) {
      if (std::tolower(static_cast<unsigned char>(s[i])) != word[i]) return false;
    }
    return true;
  };
  if (equals("true")) return true;
  if (equals("false")) return false;
  LogBad("a boolean", *text);
  return std::nullopt;
}
