/*
 * Formats a table of patterns with two arguments and compares whole strings, so a placeholder that
 * cannot be filled has to come back unchanged.
 */
#include "framework/StringFormat.h"

#include <gtest/gtest.h>

namespace {

TEST(FormatComposite, ReplacesPlaceholdersAndLeavesBadOnesLiteral) {
  struct Case {
    const char* pattern;
    const char* expected;
  };
  const std::vector<std::string> args{"Ann", "3"};
  // Two arguments make {2} out of range. The 20-digit index exceeds 64 bits and must not wrap
  // round to a valid one. Format and width suffixes are accepted but have no effect.
  const Case cases[] = {
      {"Hello {0}, {1} left", "Hello Ann, 3 left"},
      {"{1}{0}{1}", "3Ann3"},
      {"{{0}} is literal", "{0} is literal"},
      {"missing {2}", "missing {2}"},
      {"broken {0", "broken {0"},
      {"empty {} and {x}", "empty {} and {x}"},
      {"trailing {", "trailing {"},
      {"lone } brace", "lone } brace"},
      {"format {0:N2} width {1,5}", "format Ann width 3"},
      {"huge {99999999999999999999}", "huge {99999999999999999999}"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatComposite(c.pattern, args), c.expected) << c.pattern;
}

}  // namespace
