// The story book rows' layout model: page places, and which pages and rows a scrolled view shows.
#include <gtest/gtest.h>

#include "ui/shared/StoryBookWindow.h"

namespace {

// Pages are named "forest_0", "forest_1" and so on; 0 gives a story without pages.
StoryDataObj Story(int pages) {
  StoryDataObj data;
  data.story.c_id = 7;
  data.story.storyName = "forest";
  data.story.title = "story_forest_title";
  data.story.creatorName = "Ana";
  data.story.creatorPortrait = "ana_portrait";
  for (int i = 0; i < pages; ++i) {
    StoryItemConfig item;
    item.picNameID = "forest_" + std::to_string(i);
    data.storyItems.push_back(item);
  }
  return data;
}

// Three pages sit at 40, 536 and 1032.
TEST(StoryBookTest, PagesSitFortyInAndFourHundredNinetySixApart) {
  const SingleStoryBook book(Story(3), {1080.f, 1920.f});
  EXPECT_EQ(book.m_id, 7);
  EXPECT_EQ(book.m_nameKey, "story_forest_title");
  EXPECT_EQ(book.m_authorPicName, "ana_portrait");
  ASSERT_EQ(book.m_pages.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_FLOAT_EQ(book.m_pages[i]->m_anchorPosX, 40.f + 496.f * static_cast<float>(i));
    EXPECT_EQ(book.m_pages[i]->m_pageName, "forest_" + std::to_string(i));
    // Pages point back to their book by address, so the book has to stay in place while they are
    // used.
    EXPECT_EQ(book.m_pages[i]->m_parent, &book);
  }
  EXPECT_TRUE(SingleStoryBook(Story(0), {1080.f, 1920.f}).m_pages.empty());
}

// The page's left edge is at 536 + contentX and its right edge 470 further. At contentX -1006 the
// right edge is exactly at 0, and at 544 the left edge is exactly at 1080; both still count as
// shown.
TEST(StoryBookTest, APageIsShownUpToItsEdgesAndHiddenOneUnitBeyond) {
  const SingleStoryBook book(Story(2), {1080.f, 1920.f});
  const StoryBookPage& page = *book.m_pages[1];  // at 536
  struct Case {
    const char* name;
    float contentX;
    bool shown;
  };
  const Case cases[] = {
      {"right edge on the left border", -536.f - 470.f, true},
      {"one unit further left", -536.f - 471.f, false},
      {"left edge on the canvas width", 1080.f - 536.f, true},
      {"one unit further right", 1081.f - 536.f, false},
      {"in the middle", 0.f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(page.IsShow(c.contentX), c.shown);
  }
}

TEST(StoryBookTest, ARowIsHiddenWhollyAboveOrBelowTheView) {
  SingleStoryBook book(Story(1), {1080.f, 1920.f});
  // Puts the row's anchor at -1000. With content at 1497 the upper test compares -1000 + 1497 -
  // 696 = -199 with -200 and hides the row; at 1496 both are -200 and it stays.
  book.Init(-1000.f);
  EXPECT_FLOAT_EQ(book.GetContentDistance(), 1000.f);
  // Above: anchorY + content - 696 > -top.
  EXPECT_TRUE(book.IsHideUpSide(1000.f + 696.f - 199.f, 200.f));
  EXPECT_FALSE(book.IsHideUpSide(1000.f + 696.f - 200.f, 200.f));
  // Below: anchorY + content < bottom - screen height.
  EXPECT_TRUE(book.IsHideDownSide(1000.f - 1751.f, 170.f, 1920.f));
  // -1000 - 750 = -1750 equals 170 - 1920, and the limit itself is not hidden.
  EXPECT_FALSE(book.IsHideDownSide(1000.f - 1750.f, 170.f, 1920.f));
  EXPECT_TRUE(book.IsShow(0.f, 200.f, 170.f));
  EXPECT_FALSE(book.IsShow(1000.f - 1751.f, 200.f, 170.f));
}

}  // namespace
