#include "engine/core/rich_text_tags.h"

#include <array>
#include <cctype>

namespace engine {
namespace {

bool IsStyleTagName(std::string_view name) {
  static constexpr std::array<std::string_view, 7> kNames = {"b", "i", "color", "size", "link", "material", "quad"};
  for (std::string_view known : kNames) {
    if (known.size() != name.size()) continue;
    bool same = true;
    for (std::size_t i = 0; i < name.size() && same; ++i)
      same = std::tolower(static_cast<unsigned char>(name[i])) == known[i];
    if (same) return true;
  }
  return false;
}

// The length of the style tag that starts at text[0] ('<'), or 0 when none starts there.
std::size_t StyleTagLength(std::string_view text) {
  std::size_t i = 1;
  const bool closing = i < text.size() && text[i] == '/';
  if (closing) ++i;
  const std::size_t name_start = i;
  while (i < text.size() && std::isalpha(static_cast<unsigned char>(text[i]))) ++i;
  if (!IsStyleTagName(text.substr(name_start, i - name_start))) return 0;
  if (closing) return i < text.size() && text[i] == '>' ? i + 1 : 0;
  if (i < text.size() && (text[i] == '=' || text[i] == ' ')) {
    // A value runs to the closing bracket on the same line, with no other tag opening inside it.
    while (i < text.size() && text[i] != '>' && text[i] != '<' && text[i] != '\n') ++i;
  }
  return i < text.size() && text[i] == '>' ? i + 1 : 0;
}

}  // namespace

std::string StripRichTextTags(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    if (text[i] == '<') {
      if (const std::size_t n = StyleTagLength(text.substr(i))) {
        i += n;
        continue;
      }
    }
    out += text[i++];
  }
  return out;
}

}  // namespace engine
