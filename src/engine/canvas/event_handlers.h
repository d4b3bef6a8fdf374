/*
 * Gives each UI event its own one-method interface, so a component opts in to an event by
 * inheriting the matching class. The event system finds handlers by dynamic_cast on an object's
 * components, so one component may implement several. The event data is passed by reference, so a
 * change made by one handler is seen by the next handler of the same event.
 */
#pragma once

namespace engine {

struct PointerEventData;
struct BaseEventData;

// Pointer and selection event handlers. A component implements the ones it takes; the event system calls them on
// enabled components of active objects only.
class IPointerEnterHandler {
 public:
  virtual ~IPointerEnterHandler() = default;
  virtual void on_pointer_enter(PointerEventData& e) = 0;
};
class IPointerExitHandler {
 public:
  virtual ~IPointerExitHandler() = default;
  virtual void on_pointer_exit(PointerEventData& e) = 0;
};
class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void on_pointer_down(PointerEventData& e) = 0;
};
// Comes on release, or earlier when a drag gets going on an object other than the pressed one.
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void on_pointer_up(PointerEventData& e) = 0;
};
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void on_pointer_click(PointerEventData& e) = 0;
};
class IInitializePotentialDragHandler {
 public:
  virtual ~IInitializePotentialDragHandler() = default;
  virtual void on_initialize_potential_drag(PointerEventData& e) = 0;
};
// The target is looked up by IDragHandler, so an object without an enabled one gets neither this
// event nor the end of the drag.
class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void on_begin_drag(PointerEventData& e) = 0;
};
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void on_drag(PointerEventData& e) = 0;
};
class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void on_end_drag(PointerEventData& e) = 0;
};
class IDropHandler {
 public:
  virtual ~IDropHandler() = default;
  virtual void on_drop(PointerEventData& e) = 0;
};
class IScrollHandler {
 public:
  virtual ~IScrollHandler() = default;
  virtual void on_scroll(PointerEventData& e) = 0;
};
class ISelectHandler {
 public:
  virtual ~ISelectHandler() = default;
  virtual void on_select(BaseEventData& e) = 0;
};
class IDeselectHandler {
 public:
  virtual ~IDeselectHandler() = default;
  virtual void on_deselect(BaseEventData& e) = 0;
};

}  // namespace engine
