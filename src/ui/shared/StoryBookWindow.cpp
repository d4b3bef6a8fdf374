/*
 * A book copies its story's data and lays its pages out in a row, and both then answer whether
 * they are visible at a given scroll offset. Pages are tested along x and books along y, each by
 * adding the content's anchor position to their own. The tests are strict, so an item that just
 * touches an edge still counts as shown.
 */
#include "ui/shared/StoryBookWindow.h"

#include "framework/GameUtil.h"

// m_pageName has to be declared before m_itemConfig: members initialise in declaration order, and
// the move empties the source.
StoryBookPage::StoryBookPage(SingleStoryBook* parent, StoryItemConfig itemConfig)
    : m_pageName(itemConfig.picNameID),
      m_itemConfig(std::move(itemConfig)),
      m_parent(parent),
      m_canvasSize(parent ? parent->m_canvasSize : GameUtil::GetUICanvasSize()) {}

bool StoryBookPage::HideInLeftSide(float contentAnchorPositionX) const {
  // Tests the page's right edge: with a page length of 600, a page at x 0 is hidden once the
  // content passes -600.
  return m_anchorPosX + contentAnchorPositionX + StoryBookWindow::m_pageLength < 0.f;
}

bool StoryBookPage::HideInRigetSide(float contentAnchorPositionX) const {
  // Tests the left edge: on a canvas 1080 wide, a page at 1200 is hidden at content -100 (1100)
  // but not at -120 (1080).
  return m_canvasSize.first < m_anchorPosX + contentAnchorPositionX;
}

bool StoryBookPage::IsShow(float contentAnchorPositionX) const {
  return !HideInLeftSide(contentAnchorPositionX) && !HideInRigetSide(contentAnchorPositionX);
}

SingleStoryBook::SingleStoryBook(const StoryDataObj& data) : SingleStoryBook(data, GameUtil::GetUICanvasSize()) {}

SingleStoryBook::SingleStoryBook(const StoryDataObj& data, std::pair<float, float> canvasSize)
    : m_id(data.story.c_id),
      m_name(data.story.storyName),
      m_nameKey(data.story.title),
      m_authorName(data.story.creatorName),
      m_authorPicName(data.story.creatorPortrait),
      m_canvasSize(canvasSize) {
  m_pages.reserve(data.storyItems.size());
  for (size_t i = 0; i < data.storyItems.size(); ++i) {
    // Pages keep a raw pointer to this book and read its canvas size, which the initialiser list
    // has already set.
    auto page = std::make_unique<StoryBookPage>(this, data.storyItems[i]);
    const float index = static_cast<float>(i);
    // Page i starts at the left space plus i page lengths and i intervals, so page 0 has no
    // interval before it.
    page->Init(StoryBookWindow::m_pageLength * index + StoryBookWindow::m_leftSideSpaceLength +
               StoryBookWindow::m_picInterval * index);
    m_pages.push_back(std::move(page));
  }
}

bool SingleStoryBook::IsHideUpSide(float contentAnchorPosition, float topHeight) const {
  // Y falls downwards, so this is the book's bottom edge against the top bar. With y -500, content
  // 900, height 300 and bar 80, 100 > -80 hides it.
  return m_anchorY + contentAnchorPosition - StoryBookWindow::m_singleBookHeight > -topHeight;
}

bool SingleStoryBook::IsHideDownSide(float contentAnchorPosition, float bottomHeight, float screenHeight) const {
  return m_anchorY + contentAnchorPosition < bottomHeight - screenHeight;
}

bool SingleStoryBook::IsShow(float contentAnchorPosition, float topHeight, float bottomHeight) const {
  // Repeats the IsHideDownSide test with the canvas height as screen height; change both together.
  return !IsHideUpSide(contentAnchorPosition, topHeight) &&
         !(m_anchorY + contentAnchorPosition < bottomHeight - m_canvasSize.second);
}
