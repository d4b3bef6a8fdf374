/*
 * Hands each drag event to one of two scroll rectangles. Init links both back to this router; the
 * begin event then stores a direction that the drag and end events only read, so one gesture stays
 * with one rectangle.
 */
#include "ui/lists/DragDirectionEvent.h"

#include <cmath>

void DragDirectionEvent::Awake() {
  if (!m_currentScrollRect) {
    if (auto* own = sceneObject()->GetComponent<LV_CustomDragScollRect>())
      m_currentScrollRect = engine::Handle<LV_CustomDragScollRect>(own);
  }
}

void DragDirectionEvent::Init() {
  if (LV_CustomDragScollRect* c = m_currentScrollRect.Get()) c->SetDDE(this);
  if (LV_CustomDragScollRect* t = m_targetScrollRect.Get()) t->SetDDE(this);
}

LV_CustomDragScollRect* DragDirectionEvent::Chosen() const {
  const bool horizontalGesture =
      m_currentDirection == MoveDirection::Left || m_currentDirection == MoveDirection::Right;
  // Equal flags pick the current rectangle: a vertical gesture stays here when
  // m_ishorizontalScrollRect is false and goes to the target when it is true.
  return horizontalGesture == m_ishorizontalScrollRect ? m_currentScrollRect.Get() : m_targetScrollRect.Get();
}

void DragDirectionEvent::OnReceiveBeginDrag(engine::PointerEventData& e) {
  m_beginPos = e.position;
  // A slope of exactly 1, such as delta (5, 5), is not above 1 and counts as horizontal.
  const float dx = e.delta.x, dy = e.delta.y;
  // No movement at all counts as horizontal.
  const bool verticalGesture = dx == 0.f ? dy != 0.f : std::fabs(dy / dx) > 1.f;
  if (verticalGesture) m_currentDirection = dy > 0.f ? MoveDirection::Down : MoveDirection::Up;
  else m_currentDirection = dx > 0.f ? MoveDirection::Right : MoveDirection::Left;
  if (LV_CustomDragScollRect* r = Chosen()) r->OnBeginDrag_Custom(e);
}

void DragDirectionEvent::OnReceiveDrag(engine::PointerEventData& e) {
  if (LV_CustomDragScollRect* r = Chosen()) r->OnDrag_Custom(e);
}

void DragDirectionEvent::OnReceiveEndDrag(engine::PointerEventData& e) {
  if (LV_CustomDragScollRect* r = Chosen()) r->OnEndDrag_Custom(e);
}
