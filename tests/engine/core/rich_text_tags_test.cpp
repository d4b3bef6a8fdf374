/*
 * Checks with a table of inputs and results that stripping removes known style tags, in upper or
 * lower case and paired or not, and leaves other text alone.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "engine/core/rich_text_tags.h"

namespace {

struct StripCase {
  const char* text;
  const char* plain;
};

// The input itself labels a failing row, as the rows have no names.
void PrintTo(const StripCase& c, std::ostream* os) { *os << c.text; }

class StripRichTextTags : public ::testing::TestWithParam<StripCase> {};

TEST_P(StripRichTextTags, RemovesStyleTagsOnly) {
  EXPECT_EQ(engine::StripRichTextTags(GetParam().text), GetParam().plain);
}

// In "<color=<b>x</b>" a second "<" comes before the first tag is closed, so that opening counts
// as plain text; only <b> and </b> go, which leaves "<color=x".
INSTANTIATE_TEST_SUITE_P(
    Table, StripRichTextTags,
    ::testing::Values(StripCase{"<color=#ff0000>red</color>", "red"}, StripCase{"<COLOR=Red>red</Color>", "red"},
                      StripCase{"<b>bold</b>, <i>it</i>, <size=12>big</size>", "bold, it, big"},
                      StripCase{"<link=\"id\">here</link>", "here"}, StripCase{"<quad material=1 size=20>", ""},
                      StripCase{"unpaired <color=#00FF00>start", "unpaired start"},
                      StripCase{"unpaired end</b>", "unpaired end"}, StripCase{"1 < 2 > 0", "1 < 2 > 0"},
                      StripCase{"<none> and <bold>", "<none> and <bold>"},
                      StripCase{"<color=#ff0000 never closed", "<color=#ff0000 never closed"},
                      StripCase{"<color=<b>x</b>", "<color=x"}, StripCase{"</>", "</>"}, StripCase{"<", "<"},
                      StripCase{"", ""}));

}  // namespace
