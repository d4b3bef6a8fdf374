#pragma once

#include "engine/canvas/event_handlers.h"
#include "engine/canvas/event_system.h"
#include "engine/core/behaviour.h"
#include "engine/core/delegate.h"

// Relays a UI object's pointer events (click, press, hover, drag) to callbacks that code attaches without a
// component of its own. Each callback gets the object the relay sits on first and the event data last; an event
// whose callback is empty does nothing. Because it answers drags, an object carrying it takes its drags itself (a
// scroll view behind it no longer gets them). Main thread.
class LV_UIEventListener : public engine::Behaviour,
                           public engine::IPointerClickHandler,
                           public engine::IPointerDownHandler,
                           public engine::IPointerUpHandler,
                           public engine::IPointerEnterHandler,
                           public engine::IPointerExitHandler,
                           public engine::IBeginDragHandler,
                           public engine::IDragHandler,
                           public engine::IEndDragHandler {
 public:
  using Event = engine::PointerEventData;
  engine::Delegate<engine::SceneObject&, Event&> onClick;
  engine::Delegate<engine::SceneObject&, bool, Event&> onPress;  // true on pointer down, false on up
  engine::Delegate<engine::SceneObject&, bool, Event&> onHover;  // true on enter, false on exit
  engine::Delegate<engine::SceneObject&, Event&> onBeginDrag;
  engine::Delegate<engine::SceneObject&, Event&> onEndDrag;
  engine::Delegate<engine::SceneObject&, Event&> onDrag;

  // The relay on the object (added when it has none); null for no object.
  static LV_UIEventListener* Get(engine::SceneObject* go);

  void on_pointer_click(Event& e) override;
  void on_pointer_down(Event& e) override;
  void on_pointer_up(Event& e) override;
  void on_pointer_enter(Event& e) override;
  void on_pointer_exit(Event& e) override;
  void on_begin_drag(Event& e) override;
  void on_drag(Event& e) override;
  void on_end_drag(Event& e) override;
};
