#pragma once

#include <string>
#include <string_view>
#include <vector>

// Composite formatting of texts that may come from downloaded content: "{0}", "{1}"... are replaced by the
// arguments, "{{" and "}}" give single braces. It never throws: a placeholder that is malformed or names a
// missing argument stays as it was written, so a bad translation shows its text instead of failing.
std::string FormatComposite(std::string_view pattern, const std::vector<std::string>& args);
