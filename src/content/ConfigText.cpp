/*
 * Splits config text at a separator and reads numbers strictly: white space around a number and
 * one leading plus are accepted, and the rest must be consumed to its end, or the result is
 * nullopt.
 */
#include "content/ConfigText.h"

#include <cctype>
#include <charconv>
#include <cmath>

namespace config_text {
namespace {

// The casts to unsigned char matter because isspace is undefined for negative values, which
// non-ASCII bytes can be.
std::string_view Trim(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

}  // namespace

// With keep_empty, "a,,b" gives three parts and an empty text one empty part; without it they give
// two and none.
std::vector<std::string> Split(std::string_view text, char separator, bool keep_empty) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    size_t end = text.find(separator, start);
    std::string_view part = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (keep_empty || !part.empty()) parts.emplace_back(part);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return parts;
}

std::optional<int> ParseInt(std::string_view text) {
  text = Trim(text);
  // from_chars does not accept a leading plus.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<float> ParseFloat(std::string_view text) {
  text = Trim(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  float value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars reads "inf" and "nan" as numbers, so the finite check has to turn them down.
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

}  // namespace config_text
