#pragma once

#include "engine/canvas/event_handlers.h"
#include "engine/canvas/event_system.h"
#include "engine/core/behaviour.h"
#include "engine/core/delegate.h"

// Relays a UI object's pointer down (true) and up (false) to a callback. Main thread.
class LV_UIPressListener : public engine::Behaviour,
                           public engine::IPointerDownHandler,
                           public engine::IPointerUpHandler {
 public:
  engine::Delegate<engine::SceneObject&, bool, engine::PointerEventData&> onPress;

  // The relay on the object (added when it has none); null for no object.
  static LV_UIPressListener* Get(engine::SceneObject* go);

  void on_pointer_down(engine::PointerEventData& e) override;
  void on_pointer_up(engine::PointerEventData& e) override;
};
