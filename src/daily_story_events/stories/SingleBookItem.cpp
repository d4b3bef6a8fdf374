/*
 * Drives one book row: places it, loads its head and keeps thumbnails for the pages its horizontal
 * strip shows. SetData stores the book and a first page range, and Refresh then sizes the strip's
 * content and fills head and strip. A scroll change runs Refresh again, where RefreshContent moves
 * the range, gives thumbnails back through PushBack and takes them through Pop. Each page holds
 * the handle of its own thumbnail, so the row's range and the book's handles have to stay in
 * agreement.
 */
#include "daily_story_events/stories/SingleBookItem.h"

#include "content/catalogue/DataHelper.h"
#include "engine/core/instantiate.h"
#include "engine/core/transform.h"
#include "framework/hubs/HubEvent.h"
#include "framework/hubs/UIAction_2.h"
#include "storage/LV_PicExtension.h"
#include "ui/LV_LocalizationExtends.h"
#include "ui/shared/StoryBookWindow.h"

namespace {

void Show(engine::SceneObject* o, bool shown) {
  if (o && o->ActiveSelf() != shown) o->SetActive(shown);
}

}  // namespace

void SingleBookItem::Init(StoryBookWindow*, LV_CustomDragScollRect*, std::function<void(int)>) {}

void SingleBookItem::SetData(SingleStoryBook* data, int parentDataIndex, int startIndex, int endIndex) {
  m_data = data;
  m_parentDataIndex = parentDataIndex;
  m_showStartIndex = startIndex;
  m_showEndIndex = endIndex;
  if (data) {
    // Only y comes from the book; x and z keep the values the row already has.
    const engine::Vector3 p = transform()->localPosition();
    transform()->SetLocalPosition({p.x, data->m_anchorY, p.z});
  }
  Refresh();
}

void SingleBookItem::OnValueChanged(engine::Vector2) { Refresh(); }

void SingleBookItem::Refresh() {
  if (engine::RectTransform* content = m_content.Get())
    content->set_size_with_current_anchors(engine::Axis::Horizontal, CalculateContent());
  RefreshHead();
  RefreshContent();
}

// n pages have n - 1 gaps between them: 3 pages take 3 page lengths, 2 intervals and the left
// space counted twice, once for each side.
float SingleBookItem::CalculateContent(int n) {
  return StoryBookWindow::m_pageLength * static_cast<float>(n) + StoryBookWindow::m_leftSideSpaceLength * 2.f +
         StoryBookWindow::m_picInterval * static_cast<float>(n - 1);
}

float SingleBookItem::CalculateContent() const { return CalculateContent(PageCount()); }

int SingleBookItem::PageCount() const { return m_data ? static_cast<int>(m_data->m_pages.size()) : 0; }

float SingleBookItem::StripX() const {
  const engine::RectTransform* content = m_content.Get();
  return content ? content->anchored_position().x : 0.f;
}

void SingleBookItem::RefreshHead() {
  if (!m_data) return;
  Show(m_headLoading.Get(), true);
  // The load may answer after the row is gone, so the callback resolves a handle and gives up when
  // it is null.
  engine::Handle<SingleBookItem> self(this);
  LV_PicExtension::LoadPicture(m_headImage.Get(), m_data->m_authorPicName, PicTextureType::NetImageIcon,
                               PicSourceType::Story_Net, [self](engine::Texture2DPtr texture) {
                                 SingleBookItem* row = self.Get();
                                 if (!row || !texture) return;
                                 Show(row->m_headLoading.Get(), false);
                                 LV_PicExtension::SetTexture(row->m_headImage.Get(), texture);
                               });
  LV_LocalizationExtends::SetLocalizationText(m_storyNameText.Get(), m_data->m_nameKey);
  LV_LocalizationExtends::SetLocalizationText(m_authorText.Get(), m_data->m_authorName);
}

void SingleBookItem::OnHeadButtonClicked() {
  if (!DataHelper::CheckAndSetClickGolalCD()) return;
  if (m_headButtonClicked) m_headButtonClicked(m_parentDataIndex);
}

void SingleBookItem::RefreshContent() {
  const int n = PageCount();
  // Every index used below relies on this check. An empty book stops here as well, since a start
  // of 0 is not below n = 0.
  if (!m_data || m_showEndIndex < m_showStartIndex || m_showStartIndex < 0 || m_showStartIndex >= n ||
      m_showEndIndex >= n)
    return;
  const float x = StripX();
  auto page = [&](int i) -> StoryBookPage& { return *m_data->m_pages[static_cast<size_t>(i)]; };
  auto shown = [&](int i) { return page(i).IsShow(x); };

  // Hidden pages return their thumbnails before any are taken, so the filling loop further down
  // can reuse them in the same pass instead of creating copies. The old range is enough to search,
  // because thumbnails are handed out only inside it.
  for (int i = m_showStartIndex; i <= m_showEndIndex; ++i) {
    StoryBookPage& p = page(i);
    if (p.m_StoryBookPicItem.Get() && !p.IsShow(x)) {
      PushBack(p.m_StoryBookPicItem.Get());
      p.m_StoryBookPicItem = {};
    }
  }

  // Finds the first shown page by walking from the old start. Say the range was 4 to 6 and pages 6
  // to 8 are shown now: 4 is hidden on the left, 5 is skipped and start becomes 6. If pages 1 and
  // 2 are shown instead, 4 is hidden on the right, so the first loop walks down to 3 and the
  // second goes on to 1.
  int start = m_showStartIndex;
  if (shown(start)) {
    while (start > 0 && shown(start - 1)) --start;
  } else if (page(start).HideInLeftSide(x)) {
    int i = start + 1;
    while (i < n && !shown(i)) ++i;
    // With no shown page further right, start stays where it was.
    if (i < n) start = i;
  } else {
    while (start > 0 && !shown(start - 1)) --start;
    while (start > 0 && shown(start - 1)) --start;
  }

  // The mirror search for the last shown page. In the same two cases, the old end 6 is shown and
  // grows to 8, or is hidden on the right and falls back past 5, 4 and 3 to 2.
  int end = m_showEndIndex;
  if (shown(end)) {
    while (end + 1 < n && shown(end + 1)) ++end;
  } else if (page(end).HideInLeftSide(x)) {
    while (end + 1 < n && !shown(end + 1)) ++end;
    while (end + 1 < n && shown(end + 1)) ++end;
  } else {
    int i = end - 1;
    while (i >= 0 && !shown(i)) --i;
    if (i >= 0) end = i;
  }
  // The range never becomes empty, so the next pass has a valid page to search from.
  if (end < start) end = start;
  m_showStartIndex = start;
  m_showEndIndex = end;

  for (int i = start; i <= end; ++i) {
    StoryBookPage& p = page(i);
    // A page that stayed in view keeps its thumbnail and, with it, the picture already loaded.
    if (p.m_StoryBookPicItem.Get()) continue;
    StoryBookPicItem* item = Pop();
    // Pop fails when there is no parent or no usable template. The remaining pages then stay
    // without a thumbnail, which the next loop allows for.
    if (!item) break;
    item->SetData(&p);
    p.m_StoryBookPicItem = engine::Handle<StoryBookPicItem>(item);
  }
  for (int i = start; i <= end; ++i)
    if (StoryBookPicItem* item = page(i).m_StoryBookPicItem.Get()) item->ShowImage(page(i).m_pageName);
  m_data->m_recordStartIndex = start;
  m_data->m_recordEndIndex = end;
}

void SingleBookItem::PushBack(StoryBookPicItem* item) {
  if (!item) return;
  item->OnPushBack();
  m_itemPoolList.emplace_back(item);
}

StoryBookPicItem* SingleBookItem::Pop() {
  engine::Transform* parent = m_spawnTrans.Get() ? m_spawnTrans->transform() : nullptr;
  if (!parent) return nullptr;
  StoryBookPicItem* item = nullptr;
  // Takes the most recently returned thumbnail first and discards handles whose object no longer
  // exists.
  while (!item && !m_itemPoolList.empty()) {
    item = m_itemPoolList.back().Get();
    m_itemPoolList.pop_back();
  }
  if (!item) {
    const StoryBookPicItem* tmpl = m_storyBookPicItemTemplate.Get();
    engine::SceneObject* copy = tmpl ? engine::Instantiate(tmpl->sceneObject(), parent) : nullptr;
    item = copy ? copy->GetComponent<StoryBookPicItem>() : nullptr;
    if (!item) return nullptr;
    ++m_created;
    item->Init();
    // Raised for new copies only; a thumbnail reused from the pool is not announced again.
    RaiseEvent(UIAction_2::onMainStoryItemSpawn, [&](MainStoryItemSpawnArgs& a) { a.m_obj = copy; });
  }
  // Pooled thumbnails were deactivated by their OnPushBack, so they have to be woken here.
  item->sceneObject()->SetActive(true);
  return item;
}

void SingleBookItem::Reload() {
  const int n = PageCount();
  // Without a book n is 0, so the body never runs and m_data is not dereferenced.
  for (int i = m_showStartIndex; i <= m_showEndIndex && i < n; ++i) {
    if (i < 0) continue;
    if (StoryBookPicItem* item = m_data->m_pages[static_cast<size_t>(i)]->m_StoryBookPicItem.Get()) item->OnReload();
  }
}

// Needs m_data still set, since the thumbnails to return are found through the book's pages.
// Clearing each page's handle matters as much as pooling the thumbnail: a later pass would
// otherwise take the page as already served.
void SingleBookItem::OnPushBack() {
  sceneObject()->SetActive(false);
  LV_PicExtension::SetTexture(m_headImage.Get(), nullptr);
  const int n = PageCount();
  for (int i = m_showStartIndex; i <= m_showEndIndex && i < n; ++i) {
    if (i < 0) continue;
    StoryBookPage& p = *m_data->m_pages[static_cast<size_t>(i)];
    PushBack(p.m_StoryBookPicItem.Get());
    p.m_StoryBookPicItem = {};
  }
}
