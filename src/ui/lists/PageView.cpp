/*
 * Shows a row or column of pages and reuses a limited set of them for a larger range of indexes.
 * Scrolling changes the offset m_contentAnchoredPosition, not the content rectangle: SetContentPos
 * places every page from its index plus that offset, moves pages that left the view to the other
 * end, then shows or hides them. The preItem and nextItem links hold the order of the pages, with
 * m_firstItem and m_lastItem as ends. A touch moves the offset directly, and its release picks a
 * target page that Adjust tweens to; new touches are refused until the tween completes.
 */
#include "ui/lists/PageView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/tween/tween_shortcuts.h"

void PageView::Init() {
  if (m_isInit) return;
  m_isInit = true;
  OnInit();
}

void PageView::OnInit() {
  Clear();
  m_contentAnchoredPosition = {0.f, 0.f};
}

void PageView::OnDestroy() { m_adjustTween.kill(false); }

engine::RectTransform* PageView::rectTransform() { return engine::EnsureRectTransform(sceneObject()); }

// Returns a copy without dead pages, so callers can run page callbacks while the member list is
// changed or re-sorted.
std::vector<PageViewItem*> PageView::itemList() const {
  std::vector<PageViewItem*> out;
  for (const auto& h : m_itemList)
    if (PageViewItem* p = h.Get()) out.push_back(p);
  return out;
}

// Pages are released before their handles are dropped. With m_lastItem empty, the next AddChild
// starts again at index 0.
void PageView::Clear() {
  for (const auto& h : m_itemList)
    if (PageViewItem* p = h.Get()) p->Release();
  m_itemList.clear();
  m_curItem = {};
  m_firstItem = {};
  m_lastItem = {};
}

float PageView::Pitch() const { return isHorizontal ? m_itemSize.x + space.x : m_itemSize.y + space.y; }

// Horizontal pages run to the right and vertical ones downwards, hence the minus. With a pitch of
// 310 and an offset of -310, page 2 lies at x = 620 - 310 = 310.
engine::Vector2 PageView::PagePos(int index) const {
  const float along = Pitch() * static_cast<float>(index);
  if (isHorizontal) return {along + m_contentAnchoredPosition.x, m_contentAnchoredPosition.y};
  return {m_contentAnchoredPosition.x, -along + m_contentAnchoredPosition.y};
}

// Gives the offset that brings a page to the middle, the opposite of its place in PagePos: with a
// pitch of 310, page 2 needs x = -620. An index outside the range is clamped to the nearer end.
engine::Vector2 PageView::CentreOf(int index) const {
  // std::clamp needs its lower bound first, so the two limits are put in order here.
  const int i = std::clamp(index, std::min(m_minIndex, m_maxIndex), std::max(m_minIndex, m_maxIndex));
  const float along = Pitch() * static_cast<float>(i);
  return isHorizontal ? engine::Vector2{-along, 0.f} : engine::Vector2{0.f, along};
}

void PageView::Place(PageViewItem& page) { page.set_anchorPosition(PagePos(page.index())); }

// True when the page overlaps or just touches the viewport. With both 300 wide, a page at x = 300
// still counts (300 - 150 <= 150), while one at 310 does not. The distances are measured between
// centres, which relies on the centred anchors and pivot set in AddChild.
bool PageView::InViewport(PageViewItem& page) {
  engine::RectTransform* view = viewport.Get() ? viewport.Get() : rectTransform();
  const engine::Vector2 vs = view->size();
  engine::Vector2 p = page.anchorPosition();
  if (engine::RectTransform* c = content.Get()) p = p + c->anchored_position();
  const engine::Vector2 ps = page.rectTransform()->size();
  if (std::fabs(p.x) <= vs.x * 0.5f && std::fabs(p.y) <= vs.y * 0.5f) return true;
  return std::fabs(p.x) - ps.x * 0.5f <= vs.x * 0.5f && std::fabs(p.y) - ps.y * 0.5f <= vs.y * 0.5f;
}

void PageView::ShowByViewport() {
  for (const auto& h : m_itemList) {
    PageViewItem* page = h.Get();
    if (!page) continue;
    const bool in = InViewport(*page);
    if (in && !page->isShow()) {
      LOG_INFO("Show");
      page->Show();
    } else if (!in && page->isShow()) {
      LOG_INFO("Hide");
      page->Hide();
    }
  }
}

void PageView::Layout() {
  for (const auto& h : m_itemList)
    if (PageViewItem* p = h.Get()) Place(*p);
  ShowByViewport();
}

// The order matters: pages must stand at their new places before Recycle tests them, and recycling
// must be done before visibility is decided. With message false, onValueChanged is not called.
void PageView::SetContentPos(engine::Vector2 p, bool message) {
  m_contentLastAnchoredPosition = m_contentAnchoredPosition;
  m_contentAnchoredPosition = p;
  for (const auto& h : m_itemList)
    if (PageViewItem* page = h.Get()) Place(*page);
  Recycle(p - m_contentLastAnchoredPosition);
  ShowByViewport();
  if (message && onValueChanged) onValueChanged(m_contentLastAnchoredPosition, m_contentAnchoredPosition);
}

// The direction of d tells which end may have left the view: moving right or down takes the last
// page to the front, moving left or up the first page to the end. m_itemList is sorted only after
// the loop, since the moves work on the links.
void PageView::Recycle(engine::Vector2 d) {
  // Each move takes one page to the other end; more moves than pages would only go round the ring again.
  const int limit = itemCount();
  bool moved = false;
  for (int n = 0; n < limit; ++n) {
    PageViewItem* first = m_firstItem.Get();
    PageViewItem* last = m_lastItem.Get();
    if (!first || !last) break;
    bool ok;
    if (isHorizontal)
      ok = d.x > 0.f ? (!InViewport(*last) && MoveLastToFront()) : (!InViewport(*first) && MoveFirstToEnd());
    else ok = d.y > 0.f ? (!InViewport(*first) && MoveFirstToEnd()) : (!InViewport(*last) && MoveLastToFront());
    if (!ok) break;
    moved = true;
  }
  if (moved) SortByIndex();
}

// Takes the first page out of the chain and appends it with the next higher index. With pages 0 to
// 4 and m_maxIndex 9, page 0 becomes page 5 and page 1 the new first. It refuses for a single page
// or when the last page already has m_maxIndex.
bool PageView::MoveFirstToEnd() {
  PageViewItem* first = m_firstItem.Get();
  PageViewItem* last = m_lastItem.Get();
  if (!first || !last || !first->nextItem || last->index() == m_maxIndex) return false;
  PageViewItem* newFirst = first->nextItem.Get();
  newFirst->preItem = {};
  first->nextItem = {};
  first->preItem = engine::Handle<PageViewItem>(last);
  last->nextItem = engine::Handle<PageViewItem>(first);
  first->set_index(last->index() + 1);
  m_firstItem = engine::Handle<PageViewItem>(newFirst);
  m_lastItem = engine::Handle<PageViewItem>(first);
  // The position depends on the index just changed, and Recycle's next viewport test reads it.
  Place(*first);
  first->OnSwitchToLastItem();
  return true;
}

// The mirror of MoveFirstToEnd: the last page takes the index below the first, so pages 0 to 4
// become -1 to 3 if m_minIndex allows it.
bool PageView::MoveLastToFront() {
  PageViewItem* first = m_firstItem.Get();
  PageViewItem* last = m_lastItem.Get();
  if (!first || !last || !last->preItem || first->index() == m_minIndex) return false;
  PageViewItem* newLast = last->preItem.Get();
  newLast->nextItem = {};
  last->preItem = {};
  last->nextItem = engine::Handle<PageViewItem>(first);
  first->preItem = engine::Handle<PageViewItem>(last);
  last->set_index(first->index() - 1);
  m_lastItem = engine::Handle<PageViewItem>(newLast);
  m_firstItem = engine::Handle<PageViewItem>(last);
  Place(*last);
  last->OnSwitchToFirstItem();
  return true;
}

// Brings the list, the suffixes and the sibling order in line with the indexes after pages have
// changed ends.
void PageView::SortByIndex() {
  std::stable_sort(m_itemList.begin(), m_itemList.end(), [](const auto& a, const auto& b) {
    const int ia = a ? a->index() : 0, ib = b ? b->index() : 0;
    return ia < ib;
  });
  for (size_t i = 0; i < m_itemList.size(); ++i) {
    if (PageViewItem* p = m_itemList[i].Get()) {
      p->set_suffix(static_cast<int>(i));
      p->transform()->SetSiblingIndex(static_cast<int>(i));
    }
  }
}

PageViewItem* PageView::FindByIndex(int index) const {
  for (const auto& h : m_itemList)
    if (PageViewItem* p = h.Get(); p && p->index() == index) return p;
  return nullptr;
}

// Appends a page one index after the last; the first page gets index 0 and becomes current. The
// page is placed but not tested against the viewport, which Layout does. Returns null when the
// pager is full or the template or content is missing.
engine::SceneObject* PageView::AddChild(engine::SceneObject* prefab) {
  if (itemCount() >= m_itemMaxCount) return nullptr;
  engine::RectTransform* parent = content.Get();
  if (!prefab || !parent) {
    LOG_ERROR("PageView.AddChild: no template or no content");
    return nullptr;
  }
  engine::SceneObject* obj = engine::Instantiate(prefab, parent->transform());
  PageViewItem* page = obj->GetComponent<PageViewItem>();
  if (!page) page = obj->AddComponent<PageViewItem>();
  page->set_suffix(itemCount());
  page->Init();
  engine::RectTransform* r = page->rectTransform();
  // Centred anchors and pivot make position 0 the middle of the content, as CentreOf and
  // InViewport assume.
  r->set_anchors({0.5f, 0.5f}, {0.5f, 0.5f});
  r->set_pivot({0.5f, 0.5f});
  m_itemList.emplace_back(page);
  if (!m_curItem) m_curItem = engine::Handle<PageViewItem>(page);
  if (PageViewItem* last = m_lastItem.Get()) {
    page->OnSwitchOut();
    page->preItem = engine::Handle<PageViewItem>(last);
    last->nextItem = engine::Handle<PageViewItem>(page);
    page->set_index(last->index() + 1);
  } else {
    page->set_index(0);
    page->OnSwitchIn();
    m_firstItem = engine::Handle<PageViewItem>(page);
  }
  m_lastItem = engine::Handle<PageViewItem>(page);
  Place(*page);
  return obj;
}

// Does nothing when the page is already current, so a settle that returns to the same page causes
// no switch-out and switch-in.
void PageView::MakeCurrent(PageViewItem* page) {
  PageViewItem* old = m_curItem.Get();
  if (!page || page == old) return;
  if (old) old->SwitchOut();
  m_curItem = engine::Handle<PageViewItem>(page);
  page->SwitchIn();
}

void PageView::SwitchToItem(int index) {
  for (PageViewItem* p : itemList()) {
    p->Hide();
    p->OnSwitchOut();
  }
  // Must come before FindByIndex, because the recycling in it may be what gives a page the wanted
  // index.
  SetContentPos(CentreOf(index), false);
  if (PageViewItem* target = FindByIndex(index)) {
    // The pages' switch-out ran above, so only the pointer moves here.
    m_curItem = engine::Handle<PageViewItem>(target);
  }
  for (PageViewItem* p : itemList())
    if (!p->isShow()) p->Show();
  if (PageViewItem* cur = m_curItem.Get()) cur->OnSwitchIn();
}

// Works only for an index that a page holds at this moment; otherwise it logs an error and nothing
// moves.
void PageView::ScrollToItem(int index) {
  PageViewItem* target = FindByIndex(index);
  if (!target) {
    LOG_ERROR("PageView.ScrollToItem: no page with index " + std::to_string(index));
    return;
  }
  for (PageViewItem* p : itemList()) p->OnSwitchOut();
  engine::Handle<PageView> self(this);
  // The page is looked up again at the end, because recycling during the tween may have given the
  // index to another page.
  Adjust(CentreOf(index), kScrollToSeconds, [self, index] {
    if (!self) return;
    if (PageViewItem* page = self->FindByIndex(index)) {
      self->m_curItem = engine::Handle<PageViewItem>(page);
      page->OnSwitchIn();
    }
  });
}

// Tells whether a drag pulls beyond the first or last index. The vertical signs are reversed
// because indexes grow downwards: pulling down at m_minIndex or up at m_maxIndex is past the end.
// A cyclic pager has no end.
bool PageView::PushesPastEnd(engine::Vector2 offset) const {
  if (isCyclic) return false;
  PageViewItem* cur = m_curItem.Get();
  if (!cur) return false;
  if (isHorizontal)
    return (offset.x > 0.f && cur->index() == m_minIndex) || (offset.x < 0.f && cur->index() == m_maxIndex);
  return (offset.y < 0.f && cur->index() == m_minIndex) || (offset.y > 0.f && cur->index() == m_maxIndex);
}

void PageView::OnBeginDrag(engine::PointerEventData& e) {
  if (itemCount() < 2 || m_isAdjusting || m_pointerId) return;
  m_pointerId = e.pointer_id;
  m_isTouch = true;
  m_touchBeginTime = static_cast<float>(engine::Time::Game());
  m_contentTouchBeginPos = m_contentAnchoredPosition;
  if (onTouchScrollBegin) onTouchScrollBegin();
}

void PageView::OnDrag(engine::PointerEventData& e) {
  if (!m_pointerId || *m_pointerId != e.pointer_id) return;
  if (scrollType == PageViewScrollType::FollowTouchScroll) {
    // Measured from the press, not the last event, and added to the offset saved at the start: a
    // start of -310 and a finger 40 to the left give -350.
    const engine::Vector2 offset = e.position - e.press_position;
    if (!PushesPastEnd(offset)) {
      // Only the pager's axis follows the finger.
      engine::Vector2 p = m_contentTouchBeginPos;
      if (isHorizontal) p.x += offset.x;
      else p.y += offset.y;
      SetContentPos(p, true);
    }
  }
  if (onTouchScrolling) onTouchScrolling();
}

void PageView::OnEndDrag(engine::PointerEventData& e) {
  if (!m_pointerId || *m_pointerId != e.pointer_id) return;
  // Released before any return below, so the pager can take a new touch.
  m_pointerId.reset();
  m_isTouch = false;
  const engine::Vector2 offset = e.position - e.press_position;
  if (PushesPastEnd(offset)) return;
  m_touchEndTime = static_cast<float>(engine::Time::Game());
  // SolidScroll steps one page once the drag exceeds solidScrollLimit. Otherwise a touch of at
  // most m_scrollTime steps one page in its direction however short the move, and a slower one
  // settles on the nearest page.
  if (scrollType == PageViewScrollType::SolidScroll) {
    SettleByDirection(offset, solidScrollLimit, m_maxAdjustTime);
  } else if (m_touchEndTime - m_touchBeginTime <= m_scrollTime) {
    SettleByDirection(offset, 0.f, ComputedTime(AxisOf(offset), m_touchEndTime - m_touchBeginTime));
  } else {
    SettleNearest();
  }
  if (onTouchScrollEnd) onTouchScrollEnd();
}

// Estimates the time to cover the rest of the page at the finger's speed: 100 of 300 in 0.2 s is
// 500 per second, so 200 / 500 = 0.4 s, then clamped. A drag longer than the page gives a negative
// time and so the minimum.
float PageView::ComputedTime(float s, float t) const {
  // Keeps a zero time or distance out of the divisions below.
  if (std::fabs(t) < 0.001f || std::fabs(s) < 0.001f) return 0.1f;
  const float length = isHorizontal ? m_itemSize.x : m_itemSize.y;
  const float time = (length - std::fabs(s)) / (std::fabs(s) / std::fabs(t));
  return std::clamp(time, m_minAdjustTime, m_maxAdjustTime);
}

void PageView::SettleByDirection(engine::Vector2 offset, float limit, float seconds) {
  PageViewItem* cur = m_curItem.Get();
  if (!cur) return;
  const float a = AxisOf(offset);
  int target = cur->index();
  // A drag exactly at the limit stays on the current page. Beyond it, pulling right or down goes
  // to the lower index, pulling left or up to the higher one.
  if (std::fabs(a) > limit) {
    if (isHorizontal) target = a > 0.f ? target - 1 : target + 1;
    else target = a > 0.f ? target + 1 : target - 1;
  }
  engine::Handle<PageView> self(this);
  Adjust(CentreOf(target), seconds, [self, target] {
    if (!self) return;
    if (PageViewItem* page = self->FindByIndex(target)) self->MakeCurrent(page);
    // Raised even when the pager settles back on the page that was already current.
    if (PageViewItem* now = self->curItem(); now && self->onItemSwitched) self->onItemSwitched(*now);
  });
}

void PageView::SettleNearest() {
  PageViewItem* nearest = nullptr;
  float best = 0.f;
  for (PageViewItem* p : itemList()) {
    const float d = std::fabs(AxisOf(p->anchorPosition()));
    // On equal distances the earlier page in the list wins.
    if (!nearest || d < best) {
      nearest = p;
      best = d;
    }
  }
  if (!nearest) return;
  const int target = nearest->index();
  engine::Handle<PageView> self(this);
  Adjust(CentreOf(target), kNearestSettleSeconds, [self, target] {
    if (!self) return;
    if (PageViewItem* page = self->FindByIndex(target)) self->MakeCurrent(page);
    if (PageViewItem* now = self->curItem(); now && self->onItemSwitched) self->onItemSwitched(*now);
  });
}

// Tweens a factor from 0 to 1 and blends the offset between start and target: from 0 to -310, a
// factor of 0.5 gives -155. Each step goes through SetContentPos, so pages are recycled and shown
// on the way. The callbacks hold a handle, since the pager may be destroyed before they run.
void PageView::Adjust(engine::Vector2 target, float seconds, std::function<void()> finish) {
  m_adjustTween.kill(false);
  m_isAdjusting = true;
  for (PageViewItem* p : itemList()) p->OnBeforeAdjust();
  if (PageViewItem* cur = m_curItem.Get(); cur && onBeforeAdjustItem) onBeforeAdjustItem(*cur);
  const engine::Vector2 start = m_contentAnchoredPosition;
  engine::Handle<PageView> self(this);
  m_adjustTween = engine::TweenManager::from_to<float>([] { return 0.f; },
                                                       [self, start, target](const float& t) {
                                                         if (self)
                                                           self->SetContentPos(start + (target - start) * t, true);
                                                       },
                                                       0.f, 1.f, seconds);
  m_adjustTween.set_ease(engine::Ease::OutQuad)
      .set_target(engine::tweens::TargetOf(this))
      .on_complete([self, finish = std::move(finish)] {
        PageView* view = self.Get();
        if (!view) return;
        for (PageViewItem* p : view->itemList()) p->OnAfterAdjust();
        if (PageViewItem* cur = view->curItem(); cur && view->onAfterAdjustItem) view->onAfterAdjustItem(*cur);
        // Cleared before finish runs, so that finish may start another Adjust without its flag
        // being reset afterwards.
        view->m_isAdjusting = false;
        if (finish) finish();
      });
}
