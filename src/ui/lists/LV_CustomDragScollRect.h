#pragma once

#include "engine/canvas/event_system.h"
#include "engine/canvas/scroll_rect.h"
#include "engine/core/handle.h"

class DragDirectionEvent;

// One scroll rectangle of a pair whose drag events go to a DragDirectionEvent router, which sends each whole
// gesture to the rectangle of the matching axis. With m_isNormalScrollRect it is a plain scroll rectangle.
class LV_CustomDragScollRect : public engine::ScrollRect {
 public:
  engine::Handle<LV_CustomDragScollRect> m_currentScrollRect, m_targetScrollRect;
  bool m_isNormalScrollRect = false;

  void SetDDE(DragDirectionEvent* router);
  void SetNormal() { m_isNormalScrollRect = true; }
  DragDirectionEvent* router() const;

  void OnBeginDrag_Custom(engine::PointerEventData& e) { ScrollRect::on_begin_drag(e); }
  void OnDrag_Custom(engine::PointerEventData& e) { ScrollRect::on_drag(e); }
  void OnEndDrag_Custom(engine::PointerEventData& e) { ScrollRect::on_end_drag(e); }

  void on_begin_drag(engine::PointerEventData& e) override;
  void on_drag(engine::PointerEventData& e) override;
  void on_end_drag(engine::PointerEventData& e) override;

 private:
  engine::Handle<DragDirectionEvent> m_myDragDirectionEvent;
};
