#pragma once

#include "engine/canvas/event_system.h"
#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "ui/lists/LV_CustomDragScollRect.h"

// Routes the drags of a pair of scroll rectangles (one per axis): the first event's direction picks the rectangle
// of the matching axis for the whole gesture.
class DragDirectionEvent : public engine::Behaviour {
 public:
  enum class MoveDirection { Left = 0, Up = 1, Right = 2, Down = 3, None = 4 };

  bool m_ishorizontalScrollRect = false;
  engine::Handle<LV_CustomDragScollRect> m_currentScrollRect, m_targetScrollRect;

  void Awake() override;
  void Init();
  void OnReceiveBeginDrag(engine::PointerEventData& e);
  void OnReceiveDrag(engine::PointerEventData& e);
  void OnReceiveEndDrag(engine::PointerEventData& e);

  MoveDirection currentDirection() const { return m_currentDirection; }
  engine::Vector2 beginPos() const { return m_beginPos; }

 private:
  LV_CustomDragScollRect* Chosen() const;

  engine::Vector2 m_beginPos;
  MoveDirection m_currentDirection = MoveDirection::None;
};
