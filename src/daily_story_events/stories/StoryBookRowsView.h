#pragma once

#include <memory>
#include <vector>

#include "daily_story_events/stories/SingleBookItem.h"
#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "ui/shared/StoryBookWindow.h"

// A developer view of the story book rows, which no screen of the app lists: one row per built-in book in a
// vertical scroll over every window, each strip's page window starting at the first page and following its scroll.
class StoryBookRowsView : public engine::Behaviour {
 public:
  static constexpr const char* kName = "StoryBookRows";

  // Builds the view under the window manager's root; null (with a log line) without one or without books.
  static StoryBookRowsView* Show();

  const std::vector<engine::Handle<SingleBookItem>>& rows() const { return m_rows; }
  void OnDestroy() override;

 private:
  void Build();

  std::vector<std::unique_ptr<SingleStoryBook>> m_books;  // the rows point into them
  std::vector<engine::Handle<SingleBookItem>> m_rows;
};
