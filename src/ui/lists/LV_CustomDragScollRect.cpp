/*
 * Sends each drag event of a scroll rectangle either to its own base class or to the router, by
 * m_isNormalScrollRect, and drops it when router() gives null. The On..._Custom methods call the
 * base directly, so a router using them does not come back here.
 */
#include "ui/lists/LV_CustomDragScollRect.h"

#include "ui/lists/DragDirectionEvent.h"

void LV_CustomDragScollRect::SetDDE(DragDirectionEvent* router) {
  m_myDragDirectionEvent = engine::Handle<DragDirectionEvent>(router);
}

DragDirectionEvent* LV_CustomDragScollRect::router() const { return m_myDragDirectionEvent.Get(); }

void LV_CustomDragScollRect::on_begin_drag(engine::PointerEventData& e) {
  if (m_isNormalScrollRect) ScrollRect::on_begin_drag(e);
  else if (DragDirectionEvent* r = router()) r->OnReceiveBeginDrag(e);
}

void LV_CustomDragScollRect::on_drag(engine::PointerEventData& e) {
  if (m_isNormalScrollRect) ScrollRect::on_drag(e);
  else if (DragDirectionEvent* r = router()) r->OnReceiveDrag(e);
}

void LV_CustomDragScollRect::on_end_drag(engine::PointerEventData& e) {
  if (m_isNormalScrollRect) ScrollRect::on_end_drag(e);
  else if (DragDirectionEvent* r = router()) r->OnReceiveEndDrag(e);
}
