#pragma once

// Small text readers the configuration uses: splitting lists and reading numbers culture-invariantly.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace config_text {

// Splits at `separator`; empty parts are kept or dropped as asked.
std::vector<std::string> Split(std::string_view text, char separator, bool keep_empty);

// A whole decimal number with an optional sign and surrounding white space; none otherwise (or out of range).
std::optional<int> ParseInt(std::string_view text);

// A decimal number ("0.5", "-1", "1e-3") read with '.' as the decimal point; none otherwise.
std::optional<float> ParseFloat(std::string_view text);

}  // namespace config_text
