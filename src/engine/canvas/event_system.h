#pragma once

#include <functional>
#include <map>
#include <vector>

#include "engine/canvas/event_handlers.h"
#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "engine/core/vector.h"

namespace engine {

class Canvas;
class Graphic;
class Input;

struct RaycastResult {
  Handle<SceneObject> object;
  Graphic* graphic = nullptr;
  Canvas* canvas = nullptr;
  int sorting_layer = 0;
  int sorting_order = 0;
  int depth = 0;
  Vector2 screen_position;
  bool valid() const { return static_cast<bool>(object); }
};

struct BaseEventData {
  bool used = false;
  void use() { used = true; }
};

// One pointer's state: a finger id, or -1 for the desktop cursor (hover, wheel and over-UI only).
struct PointerEventData : BaseEventData {
  int pointer_id = 0;
  Vector2 position, delta, press_position, scroll_delta;
  int click_count = 0;
  double click_time = -1.0;
  bool eligible_for_click = false;
  bool dragging = false;
  bool use_drag_threshold = true;
  Handle<SceneObject> pointer_enter, pointer_press, raw_pointer_press, pointer_drag, last_press;
  std::vector<Handle<SceneObject>> hovered;
  RaycastResult pointer_current_raycast, pointer_press_raycast;
  SceneObject* enter() const { return pointer_enter.Get(); }
  SceneObject* press() const { return pointer_press.Get(); }
  SceneObject* drag() const { return pointer_drag.Get(); }
};

// Calls `f` on each enabled handler of type H on the object (components in order); true when one took it.
template <class H, class F>
bool ExecuteEvent(SceneObject* obj, F&& f) {
  if (!obj || !obj->IsAlive() || !obj->ActiveInHierarchy()) return false;
  bool handled = false;
  const auto& comps = obj->components();
  for (size_t i = 0; i < comps.size(); ++i) {
    Component* c = comps[i].get();
    if (c->IsPendingDestroy()) continue;
    H* h = dynamic_cast<H*>(c);
    if (!h) continue;
    if (!c->IsEnabled()) continue;
    f(*h);
    handled = true;
    if (!obj->IsAlive()) break;  // destroyed by its own handler: the rest are skipped
  }
  return handled;
}

// The first object from `obj` up that has an enabled handler of type H.
template <class H>
SceneObject* GetEventHandler(SceneObject* obj) {
  for (Transform* t = obj ? obj->transform() : nullptr; t; t = t->parent()) {
    SceneObject* o = t->sceneObject();
    for (const auto& c : o->components()) {
      if (!c->IsPendingDestroy() && c->IsEnabled() && dynamic_cast<H*>(c.get()) && o->ActiveInHierarchy()) return o;
    }
  }
  return nullptr;
}

// Executes on the first handler up the tree; returns the object that took it.
template <class H, class F>
SceneObject* ExecuteHierarchy(SceneObject* obj, F&& f) {
  SceneObject* target = GetEventHandler<H>(obj);
  if (target) ExecuteEvent<H>(target, f);
  return target;
}

// Marks a canvas for raycasting (one per canvas that takes input). Reversed graphics are ignored.
class GraphicRaycaster final : public Behaviour {
 public:
  bool ignore_reversed_graphics = true;
};

// Turns each frame's touches into pointer events on the UI: press (enter/exit, selection, pointer-down, potential
// drag), hold (enter/exit, begin-drag past the threshold, drag; a pressed target other than the dragged one gets
// pointer-up and loses its click), release (pointer-up, click only if the released-over click handler is the one
// pressed and the touch ended, drop, end-drag, exit). Each touch is raycast once a frame. Main thread only.
class EventSystem {
 public:
  static constexpr float kBaseDragThreshold = 10.f;  // pixels at 1080 wide
  static constexpr double kMultiClickSeconds = 0.3;

  static EventSystem& current();

  // One pass over the input snapshot (after the canvas update of the last frame placed the graphics).
  void process(const Input& input, double now);
  // Raycasts all raycast canvases at a screen point, best first.
  void raycast_all(Vector2 screen, std::vector<RaycastResult>& out) const;

  bool is_pointer_over_ui(int pointer_id = -1) const;
  float drag_threshold() const;
  void set_drag_threshold(float pixels) { drag_threshold_override_ = pixels; }
  void set_screen_width(int w) { screen_width_ = w; }

  SceneObject* current_selected() const { return selected_.Get(); }
  void set_selected(SceneObject* obj);

  const PointerEventData* pointer(int id) const;
  void reset();

 private:
  void press(PointerEventData& e, SceneObject* hit, double now);
  void release(PointerEventData& e, SceneObject* hit, bool ended);
  void drag(PointerEventData& e);
  void enter_exit(PointerEventData& e, SceneObject* target);

  std::map<int, PointerEventData> pointers_;
  std::vector<int> ended_;  // released last pass: answer over-UI until the next
  Handle<SceneObject> selected_;
  mutable std::vector<RaycastResult> hits_;
  float drag_threshold_override_ = -1.f;
  int screen_width_ = 1080;
};

}  // namespace engine
