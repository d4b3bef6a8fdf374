/*
 * Splits list texts by hand and passes number parsing on to LVMETHODExt.
 */
#include "content/configuration/ConfigText.h"

#include "framework/LVMETHODExt.h"

namespace config_text {

// With keep_empty, "a,,b" gives "a", "" and "b"; without it, "a" and "b". An empty text gives one
// empty part or none.
std::vector<std::string> Split(std::string_view text, char separator, bool keep_empty) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    size_t end = text.find(separator, start);
    std::string_view part = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (keep_empty || !part.empty()) parts.emplace_back(part);
    if (end == std::string_view::npos) break;
    // After a trailing separator, start equals the text's size, which substr still accepts, so
    // "a," ends with an empty part.
    start = end + 1;
  }
  return parts;
}

std::optional<int> ParseInt(std::string_view text) { return LVMETHODExt::ParseIntQuiet(text); }

std::optional<float> ParseFloat(std::string_view text) { return LVMETHODExt::ParseFloatQuiet(text); }

}  // namespace config_text
