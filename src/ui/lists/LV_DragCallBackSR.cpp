/*
 * Decides at the start of a gesture whether this rectangle keeps it or passes it to parentSR, and
 * holds to that choice until the same pointer ends it. A kept gesture sets isDragging and
 * draggingID, runs the base scrolling and raises the callbacks; a handed one is remembered in
 * m_HandedPointer and only forwarded. The two states exclude each other, since a begin is refused
 * while either is set.
 */
#include "ui/lists/LV_DragCallBackSR.h"

#include <cmath>

#include "engine/core/transform.h"
#include "framework/GameSystem.h"
#include "ui/lists/LV_DragCallBackSRSupportMulti.h"

void LV_DragCallBackSR::Awake() {
  ScrollRect::Awake();
  FindParentSR();
  m_Direction = horizontal ? Direction::Horizontal : Direction::Vertical;
}

void LV_DragCallBackSR::FindParentSR() {
  engine::Transform* parent = transform()->parent();
  if (!parent) return;
  if (auto* multi = parent->sceneObject()->GetComponentInParent<LV_DragCallBackSRSupportMulti>())
    parentSR = engine::Handle<engine::SceneObject>(multi->sceneObject());
}

void LV_DragCallBackSR::Start() {
  ScrollRect::Start();
  // Templates and builders may set the axis and the parent after the component was made.
  m_Direction = horizontal ? Direction::Horizontal : Direction::Vertical;
  if (!parentSR) FindParentSR();
  // m_ListensToPause records that the subscription was really made, so OnDestroy removes it only
  // then.
  if (GameSystem* system = GameSystem::InstanceNotAutoCreate()) {
    system->onPauseGame.Add(this, &LV_DragCallBackSR::OnPauseGame);
    m_ListensToPause = true;
  }
}

void LV_DragCallBackSR::OnDestroy() {
  if (m_ListensToPause) {
    if (GameSystem* system = GameSystem::InstanceNotAutoCreate())
      system->onPauseGame.Remove(this, &LV_DragCallBackSR::OnPauseGame);
    m_ListensToPause = false;
  }
  ScrollRect::OnDestroy();
}

void LV_DragCallBackSR::OnPauseGame() {
  if (isDragging) ReleaseDrag();
}

void LV_DragCallBackSR::ReleaseDrag() {
  // A copy is passed because on_end_drag hands the event to listeners by mutable reference and
  // then assigns it to lastData. Its pointer id equals draggingID, so the end is accepted.
  engine::PointerEventData last = lastData;
  on_end_drag(last);
  lastData.used = false;
}

// Ends only the base scrolling; isDragging stays true, so onDrag and onEndDrag go on. Called from
// an onDrag listener, it uses the event before the current one, as lastData is updated after the
// raise.
void LV_DragCallBackSR::UnativeDragging() {
  doNotDragSelf = true;
  engine::PointerEventData last = lastData;
  ScrollRect::on_end_drag(last);
}

bool LV_DragCallBackSR::HandsOver() const { return parentSR && m_BeginDragDirection != m_Direction; }

void LV_DragCallBackSR::on_begin_drag(engine::PointerEventData& e) {
  // One gesture at a time: a second finger neither re-decides the axis nor begins a second drag.
  if (isDragging || m_HandedPointer) return;
  if (parentSR) {
    // A tie counts as vertical: a delta of (3, -5) or (4, 4) is handed over by a horizontal
    // rectangle and kept by a vertical one.
    m_BeginDragDirection = std::fabs(e.delta.x) <= std::fabs(e.delta.y) ? Direction::Vertical : Direction::Horizontal;
    if (m_BeginDragDirection != m_Direction) {
      m_HandedPointer = e.pointer_id;
      engine::ExecuteEvent<engine::IBeginDragHandler>(parentSR.Get(),
                                                      [&](engine::IBeginDragHandler& h) { h.on_begin_drag(e); });
      return;
    }
  }
  // Set before the callbacks, so a listener that calls on_begin_drag again returns at the guard.
  isDragging = true;
  draggingID = e.pointer_id;
  ScrollRect::on_begin_drag(e);
  onBeginDrag.Raise(e);
  lastData = e;
}

void LV_DragCallBackSR::on_drag(engine::PointerEventData& e) {
  if (m_HandedPointer) {
    if (*m_HandedPointer == e.pointer_id && parentSR)
      engine::ExecuteEvent<engine::IDragHandler>(parentSR.Get(), [&](engine::IDragHandler& h) { h.on_drag(e); });
    return;
  }
  if (!isDragging || e.pointer_id != draggingID) return;
  if (!doNotDragSelf) ScrollRect::on_drag(e);
  onDrag.Raise(e);
  lastData = e;
}

void LV_DragCallBackSR::on_end_drag(engine::PointerEventData& e) {
  if (m_HandedPointer) {
    if (*m_HandedPointer != e.pointer_id) return;
    // Cleared before forwarding, so a new gesture can begin even if parentSR is gone.
    m_HandedPointer.reset();
    if (parentSR)
      engine::ExecuteEvent<engine::IEndDragHandler>(parentSR.Get(),
                                                    [&](engine::IEndDragHandler& h) { h.on_end_drag(e); });
    return;
  }
  if (!isDragging || e.pointer_id != draggingID) return;
  ScrollRect::on_end_drag(e);
  isDragging = false;
  onEndDrag.Raise(e);
  lastData = e;
}
