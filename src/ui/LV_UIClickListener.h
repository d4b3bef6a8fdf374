#pragma once

#include "engine/canvas/event_handlers.h"
#include "engine/canvas/event_system.h"
#include "engine/core/behaviour.h"
#include "engine/core/delegate.h"

// Relays a UI object's clicks to a callback (the object, then the event data). Main thread.
class LV_UIClickListener : public engine::Behaviour, public engine::IPointerClickHandler {
 public:
  engine::Delegate<engine::SceneObject&, engine::PointerEventData&> onClick;

  // The relay on the object (added when it has none); null for no object.
  static LV_UIClickListener* Get(engine::SceneObject* go);

  void on_pointer_click(engine::PointerEventData& e) override;
};
