#pragma once

#include <functional>
#include <string>
#include <vector>

#include "daily_story_events/stories/StoryBookPicItem.h"
#include "engine/canvas/raw_image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/scroll_rect.h"
#include "engine/canvas/selectable.h"
#include "engine/canvas/text.h"
#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "engine/core/vector.h"
#include "ui/lists/DragDirectionEvent.h"

class SingleStoryBook;
class StoryBookWindow;
class LV_CustomDragScollRect;

// One row of a vertical list of story books: the head (name, author, portrait) and a horizontal strip of page
// thumbnails that exist only for the pages inside the canvas width, taken from and given back to a last-in
// first-out pool as the strip scrolls.
class SingleBookItem : public engine::Behaviour {
 public:
  engine::Handle<engine::RectTransform> m_rect;
  engine::Handle<DragDirectionEvent> m_dragDirectionEvent;
  std::function<void(int)> m_headButtonClicked;
  engine::Handle<engine::RawImage> m_headImage;
  engine::Handle<engine::SceneObject> m_headLoading;
  engine::Handle<engine::Text> m_storyNameText;
  engine::Handle<engine::Text> m_authorText;
  engine::Handle<engine::Button> m_headMainButton;
  engine::Handle<engine::Button> m_rightSmallButton;
  engine::Handle<StoryBookPicItem> m_storyBookPicItemTemplate;
  std::vector<engine::Handle<StoryBookPicItem>> m_itemPoolList;
  engine::Handle<engine::ScrollRect> m_scrollRect;
  engine::Handle<engine::RectTransform> m_content;
  engine::Handle<engine::RectTransform> m_spawnTrans;
  SingleStoryBook* m_data = nullptr;  // owned by the list that owns the rows
  int m_showStartIndex = 0;
  int m_showEndIndex = 0;
  int m_parentDataIndex = 0;

  // Does nothing: the list that would own the rows gives each its book through SetData.
  void Init(StoryBookWindow* parent, LV_CustomDragScollRect* vScrollRect, std::function<void(int)> headClickedEvent);
  void SetData(SingleStoryBook* data, int parentDataIndex, int startIndex, int endIndex);
  void OnValueChanged(engine::Vector2 pos);
  void Refresh();
  static float CalculateContent(int pageCount);
  float CalculateContent() const;
  void RefreshHead();
  void OnHeadButtonClicked();
  void RefreshContent();
  void PushBack(StoryBookPicItem* item);
  StoryBookPicItem* Pop();
  void Reload();
  void OnPushBack();

  int thumbnailsCreated() const { return m_created; }

 private:
  int PageCount() const;
  float StripX() const;
  int m_created = 0;
};
