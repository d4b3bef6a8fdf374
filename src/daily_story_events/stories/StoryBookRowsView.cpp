/*
 * Builds a canvas with one vertically scrolling row per story book and owns the book data behind
 * the rows. Show creates the host under the window manager's root; Build adds the list and its
 * content, then walks the books from top to bottom, making a SingleStoryBook and a row from the
 * template for each. The rows hold raw pointers into m_books, so OnDestroy cuts those pointers for
 * rows that still exist.
 */
#include "daily_story_events/stories/StoryBookRowsView.h"

#include "content/catalogue/DataHelper.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/event_system.h"
#include "engine/canvas/image.h"
#include "engine/canvas/rect_mask.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/scroll_rect.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/io/templates.h"
#include "framework/GameUtil.h"
#include "ui/UIManager.h"
#include "ui/UiPalette.h"

namespace {

constexpr const char* kRowTemplate = "UI/Story/StoryBookRow";
constexpr int kSortingOrder = 30000;  // over every window

// With the anchors on opposite corners of the parent, a size delta of 0 means exactly the parent's
// size, and the rect follows when the parent resizes.
engine::RectTransform* Stretched(engine::SceneObject* o) {
  auto* r = engine::EnsureRectTransform(o);
  r->set_anchors({0, 0}, {1, 1});
  r->set_size_delta({0, 0});
  r->set_anchored_position({0, 0});
  return r;
}

}  // namespace

StoryBookRowsView* StoryBookRowsView::Show() {
  UIManager* mgr = UIManager::InstanceNotAutoCreate();
  if (!mgr || !mgr->Root()) {
    LOG_WARNING("StoryBookRowsView: no window manager to place the view under");
    return nullptr;
  }
  engine::SceneObject* host = engine::SceneObject::Create(kName, mgr->Root()->transform());
  host->SetLayer(5);
  Stretched(host);
  auto* canvas = host->AddComponent<engine::Canvas>();
  canvas->override_sorting = true;
  canvas->sorting_order = kSortingOrder;
  host->AddComponent<engine::GraphicRaycaster>();
  auto* view = host->AddComponent<StoryBookRowsView>();
  view->Build();
  return view;
}

void StoryBookRowsView::Build() {
  engine::SceneObject* list = engine::SceneObject::Create("List", transform());
  list->SetLayer(5);
  Stretched(list);
  list->AddComponent<engine::Image>()->set_color(UiPalette::ToColor(UiPalette::kBackground));
  list->AddComponent<engine::RectMask2D>();
  engine::SceneObject* content = engine::SceneObject::Create("Content", list->transform());
  content->SetLayer(5);
  auto* contentRect = engine::EnsureRectTransform(content);
  // Anchored to the top edge with its pivot there, the content grows downwards as its height is
  // set, and row positions are negative offsets from the top.
  contentRect->set_anchors({0, 1}, {1, 1});
  contentRect->set_pivot({0.5f, 1.f});
  contentRect->set_anchored_position({0, 0});
  auto* scroll = list->AddComponent<engine::ScrollRect>();
  scroll->content = engine::Handle<engine::RectTransform>(contentRect);
  scroll->viewport = engine::Handle<engine::RectTransform>(list->GetComponent<engine::RectTransform>());
  scroll->horizontal = false;
  scroll->vertical = true;

  const std::vector<StoryDataObj>* books = DataHelper::GetAllStory();
  // Without books the list stays empty, yet Show still returns the view.
  if (!books || books->empty()) {
    LOG_WARNING("StoryBookRowsView: there is no story book to show");
    return;
  }
  const auto canvasSize = GameUtil::GetUICanvasSize();
  // Rows step down from the top inset: with inset t and row height h they get -t, -t - h, -t - 2h
  // and so on.
  float y = -StoryBookWindow::m_iphoneXTopHeight;
  for (const StoryDataObj& data : *books) {
    engine::SceneObject* o = engine::Templates::Instantiate(kRowTemplate, content->transform());
    SingleBookItem* row = o ? o->GetComponent<SingleBookItem>() : nullptr;
    if (!row) {
      LOG_WARNING(std::string("StoryBookRowsView: the row template '") + kRowTemplate + "' gives no row");
      return;
    }
    auto book = std::make_unique<SingleStoryBook>(data, canvasSize);
    book->m_id = static_cast<int>(m_books.size());
    // Has to come before SetData, which reads the book's m_anchorY and its pages.
    book->Init(y);
    y -= StoryBookWindow::m_singleBookHeight;
    if (engine::ScrollRect* strip = row->m_scrollRect.Get())
      strip->on_value_changed.Add(row, &SingleBookItem::OnValueChanged);
    // The book is not in m_books yet, so the size is its own index. The raw pointer stays valid
    // after the move below and when the vector grows, because only the unique_ptr changes place.
    row->SetData(book.get(), static_cast<int>(m_books.size()), 0, 0);
    m_books.push_back(std::move(book));
    m_rows.emplace_back(row);
  }
  // After the loop -y is the top inset plus all row heights, for two books t + 2h, to which the
  // bottom space is added. The width delta of 0 keeps the list's width.
  contentRect->set_size_delta({0, -y + StoryBookWindow::m_bottomIHeight});
}

void StoryBookRowsView::OnDestroy() {
  for (auto& h : m_rows)
    if (SingleBookItem* row = h.Get()) row->m_data = nullptr;
}
