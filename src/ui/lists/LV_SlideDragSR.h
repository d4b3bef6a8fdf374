#pragma once

#include "engine/canvas/event_system.h"
#include "engine/canvas/scroll_rect.h"
#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "ui/lists/LV_DragCallBackSR.h"

// Passes a clearly sideways gesture from an inner drag-reporting rectangle to the scroll rectangle behind it, in
// the middle of the gesture: moves more than 1.5 times as wide as tall hand it over for the rest of the gesture;
// moves more than 1.5 times as tall as wide lock it to the inner rectangle until it ends.
class LV_SlideDragSR : public engine::Behaviour {
 public:
  static constexpr float kRatio = 1.5f;

  engine::Handle<engine::ScrollRect> behindSr;
  engine::Handle<LV_DragCallBackSR> childSr;

  bool behindDrag() const { return m_behindDrag; }
  bool lockBehindDrag() const { return m_lockBehindDrag; }

  void Start() override;
  void OnDestroy() override;

  void OnChildBeginDrag(engine::PointerEventData& e);
  void OnChildDrag(engine::PointerEventData& e);
  void OnChildEndDrag(engine::PointerEventData& e);

 private:
  bool m_behindDrag = false;
  bool m_lockBehindDrag = false;
  bool m_Listening = false;
};
