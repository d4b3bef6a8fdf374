/*
 * Turns the base ScrollRect's drag and value events into callbacks, and places and numbers the
 * cells under the content. Init hooks __OnValueChanged to on_value_changed and pins the content;
 * until it finishes, value changes are ignored. AddChild builds a cell through PlaceCell and may
 * run Layout, which walks the children from _firstChildAnchorPosition. A drag along the view's own
 * axis goes to ScrollRect, then to the touch callbacks, then to the enclosing view, with
 * _lastTouchPos carried from one event to the next.
 */
#include "ui/lists/ScrollView.h"

#include <cmath>
#include <string>

#include "engine/canvas/event_system.h"
#include "engine/core/destroy.h"
#include "engine/core/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "ui/lists/ScrollViewItem.h"

engine::RectTransform* ScrollView::rectTransform() { return engine::EnsureRectTransform(sceneObject()); }

void ScrollView::Init() {
  if (_isInit) return;
  OnInit();
  // Set after OnInit, so value changes raised while the content is being pinned do not reach the
  // callbacks.
  _isInit = true;
}

void ScrollView::OnInit() {
  if (horizontal && vertical) LOG_ERROR("ScrollView can't have double direction, please set single direction");
  // OnInit is public and may run again; the flag keeps the listener from being added a second
  // time.
  if (!m_ListensToValue) {
    on_value_changed.Add(this, &ScrollView::__OnValueChanged);
    m_ListensToValue = true;
  }
  InitContentRect();
}

void ScrollView::PinTopLeft(engine::RectTransform* r) {
  // Read before the anchors change, because a rectangle's size depends on them. With both anchors
  // on one point the size delta equals the size, so writing it back restores the old one.
  const engine::Vector2 size = r->size();
  r->set_anchors({0.f, 1.f}, {0.f, 1.f});
  r->set_pivot({0.f, 1.f});
  r->set_size_delta(size);
}

engine::SceneObject* ScrollView::PlaceCell(engine::SceneObject* prefab, engine::RectTransform* content,
                                           const char* list) {
  if (!prefab || !content) {
    LOG_ERROR(std::string(list) + ".AddChild: no template or no content");
    return nullptr;
  }
  engine::SceneObject* obj = engine::Instantiate(prefab, content->transform());
  engine::RectTransform* r = engine::EnsureRectTransform(obj);
  PinTopLeft(r);
  obj->transform()->SetLocalScale({1.f, 1.f, 1.f});
  r->set_anchored_position({0.f, 0.f});
  return obj;
}

void ScrollView::InitContentRect() {
  engine::RectTransform* c = content.Get();
  if (!c) return;
  PinTopLeft(c);
  c->set_anchored_position({0.f, 0.f});
  // The baseline for the first direction test in __OnValueChanged.
  _lastContentAnchorPosition = c->anchored_position();
}

void ScrollView::InitChildsRect() {
  engine::RectTransform* c = content.Get();
  if (!c) return;
  for (engine::Transform* child : c->transform()->children())
    if (auto* r = child->sceneObject()->GetComponent<engine::RectTransform>()) PinTopLeft(r);
}

void ScrollView::SetContentWidth(float w) {
  if (engine::RectTransform* c = content.Get()) c->set_size_with_current_anchors(engine::Axis::Horizontal, w);
}

void ScrollView::SetContentHeight(float h) {
  if (engine::RectTransform* c = content.Get()) c->set_size_with_current_anchors(engine::Axis::Vertical, h);
}

engine::SceneObject* ScrollView::AddChild(engine::SceneObject* prefab, const std::any& data, bool isAdjustPos) {
  engine::RectTransform* c = content.Get();
  engine::SceneObject* obj = PlaceCell(prefab, c, "ScrollView");
  if (!obj) return nullptr;
  if (auto* item = obj->GetComponent<ScrollViewItem>()) {
    // The new cell is taken to be the last child. With three children after the insert, last is 2,
    // and a _firstChildLogicIndex of 10 gives the cell logic index 12.
    const int last = c->transform()->childCount() - 1;
    item->Init(last);
    item->InitData(last + _firstChildLogicIndex, data);
  }
  // Without this the cell stays at the content's origin, where PlaceCell put it, until the next
  // Layout.
  if (isAdjustPos) Layout();
  return obj;
}

void ScrollView::ClearAllItem() {
  engine::RectTransform* c = content.Get();
  if (!c) return;
  while (c->transform()->childCount() > 0) {
    // Child 0 is taken on each pass, because the remaining children move down as one leaves.
    engine::Transform* first = c->transform()->GetChild(0);
    const int before = c->transform()->childCount();
    if (auto* item = first->sceneObject()->GetComponent<ScrollViewItem>()) {
      item->Release();
    } else {
      first->SetParent(nullptr, engine::Keep::Local);
      engine::Destroy(first->sceneObject());
    }
    // Release is virtual. If an override leaves the cell attached, the child count does not fall
    // and the loop would never end, so the cell is detached and destroyed here.
    if (c->transform()->childCount() >= before) {
      LOG_ERROR("ScrollView.ClearAllItem: a cell's Release left it in the content");
      first->SetParent(nullptr, engine::Keep::Local);
      engine::Destroy(first->sceneObject());
    }
  }
}

void ScrollView::Layout() {
  OnBeforeLayout();
  OnLayout();
  OnAfterLayout();
}

void ScrollView::OnBeforeLayout() {
  // Each base Layout starts again from logic index 0, so a value given to set_firstChildLogicIndex
  // lasts only until then.
  _firstChildLogicIndex = 0;
  // The top padding is negated because y grows upwards from the top-left pivot: a top of 10 starts
  // the children at y -10.
  _firstChildAnchorPosition = {static_cast<float>(_padding.left), static_cast<float>(-_padding.top)};
}

void ScrollView::OnLayout() {
  engine::RectTransform* c = content.Get();
  // With no children the content keeps the size it had before.
  if (!c || c->transform()->childCount() == 0) return;
  engine::Vector2 at = _firstChildAnchorPosition;
  // The horizontal branch wins if both axes are on; with neither on, nothing is placed.
  if (horizontal) {
    for (engine::Transform* child : c->transform()->children()) {
      engine::RectTransform* r = engine::EnsureRectTransform(child->sceneObject());
      PinTopLeft(r);
      r->set_anchored_position(at);
      at.x += r->size().x + _space.x;
    }
    // Takes off the gap added after the last child. With left and right padding 10, space 5 and
    // widths 100 and 50, at.x goes 10, 115, 170, and the width is 170 - 5 + 10 = 175.
    SetContentWidth(at.x - _space.x + static_cast<float>(_padding.right));
  } else if (vertical) {
    for (engine::Transform* child : c->transform()->children()) {
      engine::RectTransform* r = engine::EnsureRectTransform(child->sceneObject());
      PinTopLeft(r);
      r->set_anchored_position(at);
      at.y -= r->size().y + _space.y;
    }
    // The same sum going down: paddings of 10, space 5 and heights 100 and 50 take at.y from -10
    // to -115 to -170, then -170 + 5 - 10 = -175, whose absolute value is the height.
    SetContentHeight(std::fabs(at.y + _space.y - static_cast<float>(_padding.bottom)));
  }
}

void ScrollView::set_padding(ScrollViewPadding p) {
  _padding = p;
  // Only the starting point moves; the children keep their places until the next Layout.
  _firstChildAnchorPosition = {static_cast<float>(p.left), static_cast<float>(-p.top)};
}

void ScrollView::set_paddingLeft(int v) {
  _padding.left = v;
  _firstChildAnchorPosition = {static_cast<float>(_padding.left), static_cast<float>(-_padding.top)};
}

void ScrollView::set_paddingTop(int v) {
  _padding.top = v;
  _firstChildAnchorPosition = {static_cast<float>(_padding.left), static_cast<float>(-_padding.top)};
}

ScrollView* ScrollView::ParentView() const {
  // The search starts at the parent object so that it cannot return this view itself.
  engine::Transform* parent = transform()->parent();
  return parent ? parent->sceneObject()->GetComponentInParent<ScrollView>() : nullptr;
}

void ScrollView::__DoParentBeginDrag(engine::PointerEventData& e) {
  if (ScrollView* p = ParentView()) p->on_begin_drag(e);
}

void ScrollView::__DoParentDrag(engine::PointerEventData& e) {
  if (ScrollView* p = ParentView()) p->on_drag(e);
}

void ScrollView::__DoParentEndDrag(engine::PointerEventData& e) {
  if (ScrollView* p = ParentView()) p->on_end_drag(e);
}

void ScrollView::on_begin_drag(engine::PointerEventData& e) {
  ScrollRect::on_begin_drag(e);
  TouchScrollBegin(e.press_position);
  if (_transmitTouchEvent) __DoParentBeginDrag(e);
  _lastTouchPos = e.press_position;
}

void ScrollView::on_drag(engine::PointerEventData& e) {
  // Measured from the previous event, not from the press, so the axis is chosen afresh at each
  // step. A step of (3, -8) counts as vertical; a tie counts as horizontal.
  const engine::Vector2 d = e.position - _lastTouchPos;
  const bool verticalMove = std::fabs(d.y) > std::fabs(d.x);
  const bool ownAxis = verticalMove ? vertical : horizontal;
  if (ownAxis) {
    ScrollRect::on_drag(e);
    TouchScroll(_lastTouchPos, e.position);
    if (_transmitScrollEvent) __DoParentDrag(e);
  } else {
    // A move across the axis is passed on whatever _transmitScrollEvent says; that flag covers
    // only moves this view handles itself.
    __DoParentDrag(e);
  }
  _lastTouchPos = e.position;
}

void ScrollView::on_end_drag(engine::PointerEventData& e) {
  ScrollRect::on_end_drag(e);
  TouchScrollEnd(_lastTouchPos, e.position);
  if (_transmitTouchEvent) __DoParentEndDrag(e);
  _lastTouchPos = e.position;
}

void ScrollView::TouchScrollBegin(engine::Vector2 position) {
  if (OnTouchScrollBegin) OnTouchScrollBegin(position);
}
void ScrollView::TouchScroll(engine::Vector2 last, engine::Vector2 current) {
  if (OnTouchScroll) OnTouchScroll(last, current);
}
void ScrollView::TouchScrollEnd(engine::Vector2 last, engine::Vector2 current) {
  if (OnTouchScrollEnd) OnTouchScrollEnd(last, current);
}
void ScrollView::__OnScrollUp(engine::Vector2 last, engine::Vector2 current) {
  if (OnScrollUp) OnScrollUp(last, current);
}
void ScrollView::__OnScrollDown(engine::Vector2 last, engine::Vector2 current) {
  if (OnScrollDown) OnScrollDown(last, current);
}
void ScrollView::__OnScrollLeft(engine::Vector2 last, engine::Vector2 current) {
  if (OnScrollLeft) OnScrollLeft(last, current);
}
void ScrollView::__OnScrollRight(engine::Vector2 last, engine::Vector2 current) {
  if (OnScrollRight) OnScrollRight(last, current);
}

void ScrollView::__OnValueChanged(engine::Vector2) {
  if (!_isInit) return;
  engine::RectTransform* c = content.Get();
  if (!c) return;
  const engine::Vector2 last = _lastContentAnchorPosition;
  const engine::Vector2 current = c->anchored_position();
  if (vertical) {
    // Directions follow the content's own movement: a rising y is up and, below, a rising x is
    // right.
    const float dy = current.y - last.y;
    if (dy > kDirectionThreshold) __OnScrollUp(last, current);
    else if (dy < -kDirectionThreshold) __OnScrollDown(last, current);
  }
  if (horizontal) {
    const float dx = current.x - last.x;
    if (dx > kDirectionThreshold) __OnScrollRight(last, current);
    else if (dx < -kDirectionThreshold) __OnScrollLeft(last, current);
  }
  if (OnValueChanged) OnValueChanged(last, current);
  // The baseline moves on even after a step too small for a direction. Steps of 0.05 therefore
  // never add up to a scroll callback, though OnValueChanged still gets each one.
  _lastContentAnchorPosition = current;
}
