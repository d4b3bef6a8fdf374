#pragma once

#include <string>
#include <string_view>

namespace engine {

// The text with its rich-text style tags removed, for places that show plain text (the terminal): <b>, <i>,
// <color=...>, <size=...>, <link=...>, <material=...>, <quad ...> and their end tags, in any letter case, paired or
// not. Anything else between angle brackets ("<none>", "a < b > c") stays as written.
std::string StripRichTextTags(std::string_view text);

}  // namespace engine
