/*
 * Reuses a row or column of cells by moving the one that left the view to the other end and
 * reporting its new logical index. Sibling order is the display order, and _firstChildLogicIndex
 * is the index of child 0, so child i stands for that value plus i. Each move has to keep the
 * order, that index, the first cell's position and the content's length in step. The four scroll
 * handlers decide when to move; two shared methods do the moving.
 */
#include "ui/lists/LV_CircleScroll.h"

#include "engine/core/destroy.h"
#include "engine/core/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "ui/lists/LV_CircleScrollItem.h"

void LV_CircleScroll::OnInit() {
  ScrollView::OnInit();
  _firstChildLogicIndex = 0;
  _capacity = ChildCount();
  if (engine::RectTransform* c = content.Get()) _lastContentAnchorPosition = c->anchored_position();
  for (int i = 0; i < ChildCount(); ++i)
    if (engine::RectTransform* r = Child(i)) r->transform()->SetSiblingIndex(i);
  Layout();
}

int LV_CircleScroll::ChildCount() const {
  engine::RectTransform* c = content.Get();
  return c ? c->transform()->childCount() : 0;
}

// Yields null for an index out of range, including the -1 that an empty list gives for its last
// child.
engine::RectTransform* LV_CircleScroll::Child(int index) const {
  engine::RectTransform* c = content.Get();
  if (!c || index < 0 || index >= c->transform()->childCount()) return nullptr;
  return engine::EnsureRectTransform(c->transform()->GetChild(index)->sceneObject());
}

engine::Vector2 LV_CircleScroll::ViewSize() const { return view_rect()->size(); }

engine::SceneObject* LV_CircleScroll::CreateChild(engine::SceneObject* prefab, const std::any& data) {
  engine::RectTransform* c = content.Get();
  engine::SceneObject* obj = PlaceCell(prefab, c, "LV_CircleScroll");
  if (!obj) return nullptr;
  engine::RectTransform* r = engine::EnsureRectTransform(obj);
  // The cell is stretched to the content across the scroll axis; its length along the axis is
  // kept.
  if (horizontal) r->set_size_with_current_anchors(engine::Axis::Vertical, c->size().y);
  else r->set_size_with_current_anchors(engine::Axis::Horizontal, c->size().x);
  if (auto* item = obj->GetComponent<LV_CircleScrollItem>()) {
    // Relies on PlaceCell having parented the cell, so the count includes it. With first index 4
    // and 3 children, the new cell is child 2 and gets logical index 6.
    const int last = ChildCount() - 1;
    item->Init(last);
    item->InitData(_firstChildLogicIndex + last, data);
  }
  obj->transform()->SetAsLastSibling();
  return obj;
}

// Treats a position as the cell's leading edge. A cell at x 100 and 200 wide with a gap of 10 puts
// the next at 310; vertically, y -100 and height 80 give -190. Without a previous cell the stored
// first position is used.
void LV_CircleScroll::PlaceAfter(engine::RectTransform* r, engine::RectTransform* previous) {
  engine::Vector2 p = r->anchored_position();
  if (!previous) {
    p = _firstChildAnchorPosition;
  } else if (horizontal) {
    p.x = previous->anchored_position().x + previous->size().x + _space.x;
  } else {
    p.y = previous->anchored_position().y - previous->size().y - _space.y;
  }
  r->set_anchored_position(p);
}

void LV_CircleScroll::GrowContent(float by) {
  engine::RectTransform* c = content.Get();
  if (!c) return;
  if (horizontal) SetContentWidth(c->size().x + by);
  else SetContentHeight(c->size().y + by);
}

engine::SceneObject* LV_CircleScroll::AddChild(engine::SceneObject* prefab, const std::any& data, bool) {
  engine::SceneObject* obj = CreateChild(prefab, data);
  if (!obj || (!horizontal && !vertical)) return obj;
  engine::RectTransform* r = obj->GetComponent<engine::RectTransform>();
  const int n = ChildCount();
  // The new cell is child n - 1, so its predecessor is n - 2.
  PlaceAfter(r, n > 1 ? Child(n - 2) : nullptr);
  GrowContent(horizontal ? r->size().x : r->size().y);
  return obj;
}

// Leaves both the cell's position and the content's length to the caller.
engine::SceneObject* LV_CircleScroll::AddChildWithOutPos(engine::SceneObject* prefab, const std::any& data) {
  return CreateChild(prefab, data);
}

// True while the last cell begins inside the view: at x 300 with the content at -50 it begins at
// 250, which a view 400 wide still covers.
bool LV_CircleScroll::IsCanAddChild() {
  const int n = ChildCount();
  if (n == 0) return true;
  engine::RectTransform* c = content.Get();
  engine::RectTransform* last = Child(n - 1);
  if (!c || !last) return false;
  const engine::Vector2 view = ViewSize();
  if (horizontal) return last->anchored_position().x + c->anchored_position().x <= view.x;
  if (vertical) return last->anchored_position().y + c->anchored_position().y >= -view.y;
  return false;
}

void LV_CircleScroll::ClearAllItem() { ScrollView::ClearAllItem(); }

void LV_CircleScroll::ClearRedundantChilds() {
  while (ChildCount() > _capacity && ChildCount() > 0) {
    engine::Transform* last = content.Get()->transform()->GetChild(ChildCount() - 1);
    const int before = ChildCount();
    if (auto* item = last->sceneObject()->GetComponent<LV_CircleScrollItem>()) item->Release();
    // Release may or may not take the cell out of the content, so the count decides. If it did not
    // drop, detaching the cell lowers it and lets the loop end.
    if (ChildCount() >= before) {
      last->SetParent(nullptr, engine::Keep::Local);
      engine::Destroy(last->sceneObject());
    }
  }
  Layout();
}

// Resets the indices and the content only; the cells keep their places until they are laid out
// again.
void LV_CircleScroll::ResetPos() {
  _firstChildLogicIndex = 0;
  _firstChildAnchorPosition = {0.f, 0.f};
  _lastContentAnchorPosition = {0.f, 0.f};
  if (engine::RectTransform* c = content.Get()) c->set_anchored_position({0.f, 0.f});
}

void LV_CircleScroll::SetItemIndex(engine::RectTransform* item, int index) {
  if (item) item->transform()->SetSiblingIndex(index);
}

// Needs at least one child. With first index 2 and 5 cells, the cell for 2 becomes 2 + 5 = 7 and
// the first index becomes 3. It is placed before the reordering, while the last child is still its
// predecessor.
void LV_CircleScroll::MoveFirstToEnd() {
  const int n = ChildCount();
  engine::RectTransform* first = Child(0);
  engine::RectTransform* last = Child(n - 1);
  const int oldFirst = _firstChildLogicIndex;
  PlaceAfter(first, last);
  _firstChildLogicIndex += 1;
  first->transform()->SetAsLastSibling();
  if (OnChangeItem)
    OnChangeItem(
        ChangeItemArgs{_firstChildLogicIndex, oldFirst, oldFirst + n, engine::Handle<engine::RectTransform>(first)});
  GrowContent((horizontal ? _space.x : _space.y) + (horizontal ? first->size().x : first->size().y));
  if (engine::RectTransform* newFirst = Child(0)) _firstChildAnchorPosition = newFirst->anchored_position();
}

// Undoes MoveFirstToEnd: with first index 3 and 5 cells, the cell for 7 becomes 2. The content
// shrinks by the cell and one gap.
void LV_CircleScroll::MoveLastToFront() {
  const int n = ChildCount();
  engine::RectTransform* last = Child(n - 1);
  // Fetched before the reordering, after which child 0 would be the moved cell.
  engine::RectTransform* formerFirst = Child(0);
  const int oldFirst = _firstChildLogicIndex;
  _firstChildLogicIndex -= 1;
  last->transform()->SetAsFirstSibling();
  GrowContent(-((horizontal ? _space.x : _space.y) + (horizontal ? last->size().x : last->size().y)));
  if (OnChangeItem)
    OnChangeItem(ChangeItemArgs{_firstChildLogicIndex, oldFirst + n - 1, _firstChildLogicIndex,
                                engine::Handle<engine::RectTransform>(last)});
  // Placed after the handler has run, so a size the handler gave the cell counts: former first at
  // 310, gap 10 and width 200 give x 100.
  engine::Vector2 p = last->anchored_position();
  if (horizontal) p.x = formerFirst->anchored_position().x - _space.x - last->size().x;
  else p.y = formerFirst->anchored_position().y + _space.y + last->size().y;
  last->set_anchored_position(p);
  _firstChildAnchorPosition = p;
}

void LV_CircleScroll::__OnScrollUp(engine::Vector2, engine::Vector2) {
  engine::RectTransform* c = content.Get();
  while (c && ChildCount() > 0 && _firstChildLogicIndex + ChildCount() < _capacity) {
    engine::RectTransform* first = Child(0);
    // The first cell must be wholly above the view: content y 250, cell y -100 and height 100
    // leave its lower edge at 50, over the top. The loop lets one fast scroll move several cells.
    if (!(c->anchored_position().y + first->anchored_position().y - first->size().y > 0.f)) break;
    MoveFirstToEnd();
  }
}

void LV_CircleScroll::__OnScrollDown(engine::Vector2, engine::Vector2) {
  engine::RectTransform* c = content.Get();
  const float viewH = ViewSize().y;
  // At the content's start or at logical index 0 there is nothing earlier to show.
  while (c && ChildCount() > 0 && c->anchored_position().y > 0.f && _firstChildLogicIndex > 0) {
    engine::RectTransform* last = Child(ChildCount() - 1);
    // The last cell must begin more than one gap below the view: 100 - 900 + 10 = -790 is under
    // -700 for a view 700 high.
    if (!(c->anchored_position().y + last->anchored_position().y + _space.y < -viewH)) break;
    MoveLastToFront();
  }
}

void LV_CircleScroll::__OnScrollLeft(engine::Vector2, engine::Vector2) {
  engine::RectTransform* c = content.Get();
  while (c && ChildCount() > 0 && _firstChildLogicIndex + ChildCount() < _capacity) {
    engine::RectTransform* first = Child(0);
    // The first cell's right edge has to be past the left side: content x -250, cell x 0 and width
    // 200 give -50.
    if (!(c->anchored_position().x + first->anchored_position().x + first->size().x < 0.f)) break;
    MoveFirstToEnd();
  }
}

void LV_CircleScroll::__OnScrollRight(engine::Vector2, engine::Vector2) {
  engine::RectTransform* c = content.Get();
  const float viewW = ViewSize().x;
  while (c && ChildCount() > 0 && c->anchored_position().x < 0.f && _firstChildLogicIndex > 0) {
    engine::RectTransform* last = Child(ChildCount() - 1);
    // The last cell must begin more than one gap beyond the right side: -100 + 900 - 10 = 790
    // exceeds a width of 700.
    if (!(c->anchored_position().x + last->anchored_position().x - _space.x > viewW)) break;
    MoveLastToFront();
  }
}
