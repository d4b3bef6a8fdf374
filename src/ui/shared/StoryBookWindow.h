#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/configuration/ConfigSections.h"
#include "engine/core/behaviour.h"
#include "engine/core/handle.h"

class SingleStoryBook;
class StoryBookPicItem;  // the row view's thumbnail (a screen family's component)

// The layout of a vertical list of story books, each a horizontal strip of its pages, in units of the 1080-wide
// canvas.
class StoryBookWindow : public engine::Behaviour {
 public:
  static constexpr float m_singleBookHeight = 696.f;
  static constexpr float m_pageLength = 470.f;
  static constexpr float m_iphoneXTopHeight = 88.f;
  static constexpr float m_bottomIHeight = 170.f;
  static constexpr float m_leftSideSpaceLength = 40.f;
  static constexpr float m_picInterval = 26.f;
};

// One page (picture) of a book row: where it sits in the strip, and whether a strip scrolled to a position shows it.
class StoryBookPage {
 public:
  StoryBookPage(SingleStoryBook* parent, StoryItemConfig itemConfig);

  std::string m_pageName;
  StoryItemConfig m_itemConfig;
  SingleStoryBook* m_parent = nullptr;
  // The row view's thumbnail showing it, set and cleared by the row view (which owns the thumbnails for as long as
  // the book's pages exist).
  engine::Handle<StoryBookPicItem> m_StoryBookPicItem;
  float m_anchorPosX = 0.f;
  std::pair<float, float> m_canvasSize;

  void Init(float anchorPosX) { m_anchorPosX = anchorPosX; }
  // Wholly left of the view: its right edge exactly on the border still counts as shown.
  bool HideInLeftSide(float contentAnchorPositionX) const;
  bool HideInRigetSide(float contentAnchorPositionX) const;
  bool IsShow(float contentAnchorPositionX) const;
  static float GetLength() { return StoryBookWindow::m_pageLength; }
};

// One book row: the story's metadata and its pages, page i at 40 + 496 * i.
class SingleStoryBook {
 public:
  explicit SingleStoryBook(const StoryDataObj& data);
  // The canvas size is taken at construction; a test gives its own.
  SingleStoryBook(const StoryDataObj& data, std::pair<float, float> canvasSize);

  int m_id = -1;
  std::string m_name, m_nameKey, m_authorName, m_authorPicName;
  std::vector<std::unique_ptr<StoryBookPage>> m_pages;
  float m_anchorY = 0.f;
  std::pair<float, float> m_canvasSize;
  int m_recordStartIndex = 0, m_recordEndIndex = 0;

  void Init(float anchorY) { m_anchorY = anchorY; }
  bool IsHideUpSide(float contentAnchorPosition, float topHeight) const;
  bool IsHideDownSide(float contentAnchorPosition, float bottomHeight, float screenHeight) const;
  bool IsShow(float contentAnchorPosition, float topHeight, float bottomHeight) const;
  float GetContentDistance() const { return -m_anchorY; }
  static float GetLength() { return StoryBookWindow::m_singleBookHeight; }
};
