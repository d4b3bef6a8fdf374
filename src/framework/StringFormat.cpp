/*
 * Builds the output in one left-to-right scan that handles doubled braces first, then plain
 * characters, then placeholders. Inserted arguments are not scanned again, so an argument
 * containing "{1}" appears as is.
 */
#include "framework/StringFormat.h"

#include <cctype>

std::string FormatComposite(std::string_view pattern, const std::vector<std::string>& args) {
  std::string out;
  out.reserve(pattern.size() + 16);
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const char c = pattern[i];
    // Tested before placeholders, so "{{0}}" gives "{0}" and not the first argument.
    if (c == '{' && i + 1 < pattern.size() && pattern[i + 1] == '{') {
      out.push_back('{');
      ++i;
      continue;
    }
    if (c == '}' && i + 1 < pattern.size() && pattern[i + 1] == '}') {
      out.push_back('}');
      ++i;
      continue;
    }
    if (c != '{') {
      out.push_back(c);
      continue;
    }
    // "{digits}" or "{digits:format}" / "{digits,width}" (format and width are ignored).
    std::size_t j = i + 1;
    std::size_t index = 0;
    bool digits = false;
    // The bound on index prevents overflow: "{1234567}" stops after six digits, finds '7' where
    // '}' is needed, and stays literal.
    while (j < pattern.size() && std::isdigit(static_cast<unsigned char>(pattern[j])) && index < 100000) {
      index = index * 10 + static_cast<std::size_t>(pattern[j] - '0');
      digits = true;
      ++j;
    }
    std::size_t close = j;
    if (digits && close < pattern.size() && (pattern[close] == ':' || pattern[close] == ',')) {
      close = pattern.find('}', close);
    }
    if (!digits || close == std::string_view::npos || close >= pattern.size() || pattern[close] != '}' ||
        index >= args.size()) {
      out.push_back(c);  // left literal
      continue;
    }
    out += args[index];
    // The loop's own ++i then steps past the closing brace.
    i = close;
  }
  return out;
}
