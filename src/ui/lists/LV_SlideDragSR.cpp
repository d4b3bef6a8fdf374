/*
 * Listens to the drag callbacks of childSr and can move a running gesture to behindSr. Each
 * gesture starts undecided; a drag event then either hands it over, locks it to the child or
 * leaves it open for the next event. The end callback resets both flags for the next gesture.
 */
#include "ui/lists/LV_SlideDragSR.h"

#include <cmath>

void LV_SlideDragSR::Start() {
  if (LV_DragCallBackSR* child = childSr.Get()) {
    child->onBeginDrag.Add(this, &LV_SlideDragSR::OnChildBeginDrag);
    child->onDrag.Add(this, &LV_SlideDragSR::OnChildDrag);
    child->onEndDrag.Add(this, &LV_SlideDragSR::OnChildEndDrag);
    m_Listening = true;
  }
}

void LV_SlideDragSR::OnDestroy() {
  if (!m_Listening) return;
  if (LV_DragCallBackSR* child = childSr.Get()) {
    child->onBeginDrag.Remove(this, &LV_SlideDragSR::OnChildBeginDrag);
    child->onDrag.Remove(this, &LV_SlideDragSR::OnChildDrag);
    child->onEndDrag.Remove(this, &LV_SlideDragSR::OnChildEndDrag);
  }
}

void LV_SlideDragSR::OnChildBeginDrag(engine::PointerEventData& e) {
  LV_DragCallBackSR* child = childSr.Get();
  if (!child) return;
  child->ActiveDragging();
  child->on_begin_drag(e);  // already dragging: returns at once
}

void LV_SlideDragSR::OnChildDrag(engine::PointerEventData& e) {
  if (m_behindDrag) {
    if (engine::ScrollRect* behind = behindSr.Get()) behind->on_drag(e);
    return;
  }
  if (m_lockBehindDrag) return;
  const float dx = e.delta.x, dy = e.delta.y;
  // With kRatio 1.5, a delta of (2, 6) locks the gesture to the child, (4, 4) leaves it undecided,
  // and (6, 2) goes on to the hand-over.
  if (dy != 0.f && std::fabs(dx / dy) <= kRatio) {
    if (dx == 0.f || std::fabs(dy / dx) > kRatio) m_lockBehindDrag = true;
    return;
  }
  engine::ScrollRect* behind = behindSr.Get();
  LV_DragCallBackSR* child = childSr.Get();
  if (!behind || !child) return;
  behind->on_begin_drag(e);
  // The child stops scrolling but keeps raising its callbacks, which are what feeds behindSr from
  // here on.
  child->UnativeDragging();
  m_behindDrag = true;
}

void LV_SlideDragSR::OnChildEndDrag(engine::PointerEventData& e) {
  if (LV_DragCallBackSR* child = childSr.Get()) child->ActiveDragging();
  m_lockBehindDrag = false;
  if (m_behindDrag) {
    m_behindDrag = false;
    if (engine::ScrollRect* behind = behindSr.Get()) behind->on_end_drag(e);
  }
}
