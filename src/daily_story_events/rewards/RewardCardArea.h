#pragma once

#include "engine/canvas/event_handlers.h"
#include "engine/canvas/event_system.h"
#include "engine/core/behaviour.h"
#include "engine/core/handle.h"

class Panel_ActivityReward;

// The reward stack's touch area: the template places it on the card area and points it at its window, which gets
// the area's press, drag and release.
class RewardCardArea : public engine::Behaviour,
                       public engine::IPointerDownHandler,
                       public engine::IPointerUpHandler,
                       public engine::IBeginDragHandler,
                       public engine::IDragHandler,
                       public engine::IEndDragHandler {
 public:
  engine::Handle<Panel_ActivityReward> window;

  void on_pointer_down(engine::PointerEventData& e) override;
  void on_pointer_up(engine::PointerEventData& e) override;
  void on_begin_drag(engine::PointerEventData&) override {}
  void on_drag(engine::PointerEventData& e) override;
  void on_end_drag(engine::PointerEventData&) override {}
};
