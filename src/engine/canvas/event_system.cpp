/*
 * Turns one frame's touches and cursor into events on UI objects. For each touch, process()
 * raycasts the drawn canvases, takes the front hit and runs press, drag or release, which look up
 * the hierarchy for a handler and call it. A pointer's state stays in its PointerEventData between
 * passes: press() fixes the press and drag targets that later passes use, wherever the finger
 * goes. Targets are held as handles, and drag() and release() read them again after calling
 * handlers, since a handler can change or destroy them.
 */
#include "engine/canvas/event_system.h"

#include <algorithm>

#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/canvas_system.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/raycast_filter.h"
#include "engine/canvas/rect_mask.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"

namespace engine {
namespace {

// The point is taken into the rect's local space, so rotated and scaled rects are tested
// correctly. All four edges count as inside; two rects that share an edge both match there, and
// the sort in raycast_all() decides.
bool InRect(const RectTransform& rt, Vector2 screen) {
  const Vector3 local = rt.transform()->InverseTransformPoint(Vector3{screen.x, screen.y, 0.f});
  const Rect r = rt.rect();
  return local.x >= r.x && local.x <= r.xMax() && local.y >= r.y && local.y <= r.yMax();
}

// Groups, masks and the graphic's own test, from the graphic up to the canvas that owns its place.
bool PassesFilters(Graphic& g, Vector2 screen) {
  const Vector3 local = g.transform()->InverseTransformPoint(Vector3{screen.x, screen.y, 0.f});
  // The graphic's own test takes a local point, while the RaycastFilter components below take the
  // screen point.
  if (!g.is_raycast_location_valid({local.x, local.y})) return false;
  for (const auto& c : g.sceneObject()->components()) {
    const auto* filter = dynamic_cast<const RaycastFilter*>(c.get());
    if (filter && c->IsEnabled() && !filter->IsRaycastLocationValid(screen)) return false;
  }
  for (Transform* t = g.transform(); t; t = t->parent()) {
    SceneObject* o = t->sceneObject();
    for (CanvasGroup* grp : o->GetComponents<CanvasGroup>()) {
      // One enabled group that does not block raycasts, anywhere on the path, is enough to reject
      // the hit.
      if (grp->IsActiveAndEnabled() && !grp->blocks_raycasts) return false;
    }
    auto* rect_mask = o->GetComponent<RectMask2D>();
    auto* mask = o->GetComponent<Mask>();
    if ((rect_mask && rect_mask->IsActiveAndEnabled()) || (mask && mask->IsActiveAndEnabled())) {
      if (auto* rt = o->GetComponent<RectTransform>(); rt && !InRect(*rt, screen)) return false;
    }
    // The break comes after the checks above, so groups and masks on the overriding canvas's own
    // object still count, but those of its parents do not.
    if (auto* c = o->GetComponent<Canvas>(); c && c->IsActiveAndEnabled() && c->override_sorting) break;
  }
  return true;
}

}  // namespace

EventSystem& EventSystem::current() {
  static EventSystem system;
  return system;
}

float EventSystem::drag_threshold() const {
  // A negative override means none is set, so 0 is a real threshold. Otherwise it scales with
  // width: 10 pixels at 1080 wide, 20 at 2160.
  if (drag_threshold_override_ >= 0.f) return drag_threshold_override_;
  return kBaseDragThreshold * static_cast<float>(screen_width_) / 1080.f;
}

// Drops all state without sending exit, pointer-up or deselect events. The screen width is kept.
void EventSystem::reset() {
  pointers_.clear();
  ended_.clear();
  selected_.Reset();
  drag_threshold_override_ = -1.f;
}

// The result points into the map, so it is good only until process() erases that pointer or
// reset() runs.
const PointerEventData* EventSystem::pointer(int id) const {
  const auto it = pointers_.find(id);
  return it == pointers_.end() ? nullptr : &it->second;
}

bool EventSystem::is_pointer_over_ui(int id) const {
  const PointerEventData* p = pointer(id);
  return p && p->enter() != nullptr;
}

void EventSystem::raycast_all(Vector2 screen, std::vector<RaycastResult>& out) const {
  out.clear();
  for (const CanvasDrawList& list : CanvasSystem::draw_lists()) {
    Canvas* canvas = list.canvas_handle.Get();
    if (!canvas || !canvas->IsActiveAndEnabled()) continue;
    auto* raycaster = canvas->GetComponent<GraphicRaycaster>();
    if (!raycaster || !raycaster->IsActiveAndEnabled()) continue;
    // The cheap flag and rect tests come before PassesFilters(), so the walk up the hierarchy runs
    // only for graphics under the point.
    for (const CanvasDrawItem& item : list.items) {
      Graphic* g = item.handle.Get();
      if (!g || item.culled || !g->raycast_target || g->depth() < 0 || !g->IsActiveAndEnabled()) continue;
      if (raycaster->ignore_reversed_graphics && g->transform()->forward().z < 0.f) continue;
      if (!InRect(*g->rect_transform(), screen)) continue;
      if (!PassesFilters(*g, screen)) continue;
      RaycastResult r;
      r.object = Handle<SceneObject>(g->sceneObject());
      r.graphic = g;
      r.canvas = canvas;
      r.sorting_layer = canvas->sorting_layer;
      r.sorting_order = canvas->effective_sorting_order();
      r.depth = g->depth();
      r.screen_position = screen;
      out.push_back(r);
    }
  }
  // Larger values are in front, and each key matters only when those before it tie: layer 1 with
  // order 0 beats layer 0 with order 50. Between canvases that tie, the one created later wins;
  // depth is compared only within one canvas.
  std::stable_sort(out.begin(), out.end(), [](const RaycastResult& a, const RaycastResult& b) {
    if (a.sorting_layer != b.sorting_layer) return a.sorting_layer > b.sorting_layer;
    if (a.sorting_order != b.sorting_order) return a.sorting_order > b.sorting_order;
    if (a.canvas != b.canvas) return a.canvas->creation_index() > b.canvas->creation_index();
    return a.depth > b.depth;
  });
}

void EventSystem::set_selected(SceneObject* obj) {
  SceneObject* old = selected_.Get();
  if (old == obj) return;
  BaseEventData e;
  if (old) ExecuteEvent<IDeselectHandler>(old, [&](IDeselectHandler& h) { h.on_deselect(e); });
  // Set between the two events, so current_selected() still gives the old object in on_deselect
  // and already the new one in on_select.
  selected_ = Handle<SceneObject>(obj);
  if (obj) ExecuteEvent<ISelectHandler>(obj, [&](ISelectHandler& h) { h.on_select(e); });
}

void EventSystem::enter_exit(PointerEventData& e, SceneObject* target) {
  // With no target, or when the last target no longer exists, there is no old path to compare
  // with. Every object still in the hovered list gets its exit from here instead.
  if (!target || !e.enter()) {
    for (auto it = e.hovered.rbegin(); it != e.hovered.rend(); ++it) {
      if (SceneObject* o = it->Get())
        ExecuteEvent<IPointerExitHandler>(o, [&](IPointerExitHandler& h) { h.on_pointer_exit(e); });
    }
    e.hovered.clear();
    if (!target) {
      e.pointer_enter.Reset();
      return;
    }
  }
  if (e.enter() == target && e.enter()) return;
  // The lowest common ancestor of the old and new targets stays hovered.
  Transform* common = nullptr;
  if (SceneObject* old = e.enter()) {
    // With old target A/B/C and new target A/B/D, the common ancestor is B: C gets an exit, D gets
    // an enter, and A and B hear nothing.
    for (Transform* t = target->transform(); t && !common; t = t->parent()) {
      for (Transform* u = old->transform(); u; u = u->parent()) {
        if (u == t) {
          common = t;
          break;
        }
      }
    }
    for (Transform* t = old->transform(); t && t != common; t = t->parent()) {
      SceneObject* o = t->sceneObject();
      ExecuteEvent<IPointerExitHandler>(o, [&](IPointerExitHandler& h) { h.on_pointer_exit(e); });
      e.hovered.erase(std::remove(e.hovered.begin(), e.hovered.end(), Handle<SceneObject>(o)), e.hovered.end());
    }
  }
  e.pointer_enter = Handle<SceneObject>(target);
  std::vector<SceneObject*> entering;
  // The list is complete before the first handler runs, so a handler that reparents objects does
  // not change who is entered. It runs from the target upwards.
  for (Transform* t = target->transform(); t && t != common; t = t->parent()) entering.push_back(t->sceneObject());
  for (SceneObject* o : entering) {
    ExecuteEvent<IPointerEnterHandler>(o, [&](IPointerEnterHandler& h) { h.on_pointer_enter(e); });
    e.hovered.push_back(Handle<SceneObject>(o));
  }
}

void EventSystem::press(PointerEventData& e, SceneObject* hit, double now) {
  e.eligible_for_click = true;
  e.delta = {};
  e.dragging = false;
  // Set back to true on each press, before on_initialize_potential_drag, where a handler may clear
  // it to start dragging at the first movement.
  e.use_drag_threshold = true;
  e.press_position = e.position;
  e.pointer_press_raycast = e.pointer_current_raycast;
  enter_exit(e, hit);
  // Selection follows the press: the pressed selectable, or none.
  SceneObject* selectable = nullptr;
  if (hit) selectable = GetEventHandler<ISelectHandler>(hit);
  set_selected(selectable);
  // Whoever takes pointer-down becomes the press target, even if it takes no click. A click
  // handler further up then gets no click, because release() needs the two to be the same object.
  SceneObject* pressed =
      ExecuteHierarchy<IPointerDownHandler>(hit, [&](IPointerDownHandler& h) { h.on_pointer_down(e); });
  if (!pressed) pressed = GetEventHandler<IPointerClickHandler>(hit);
  if (pressed && pressed == e.last_press.Get() && now - e.click_time < kMultiClickSeconds) ++e.click_count;
  else e.click_count = 1;
  e.click_time = now;
  e.pointer_press = Handle<SceneObject>(pressed);
  e.raw_pointer_press = Handle<SceneObject>(hit);
  e.last_press = Handle<SceneObject>(pressed);
  // Chosen once here from the pressed object; moving over other objects later does not change who
  // is dragged.
  e.pointer_drag = Handle<SceneObject>(GetEventHandler<IDragHandler>(hit));
  if (SceneObject* d = e.drag())
    ExecuteEvent<IInitializePotentialDragHandler>(
        d, [&](IInitializePotentialDragHandler& h) { h.on_initialize_potential_drag(e); });
}

void EventSystem::drag(PointerEventData& e) {
  SceneObject* d = e.drag();
  if (!d) return;
  const bool moving = e.delta.SqrMagnitude() > 0.f;
  if (moving && !e.dragging) {
    const float th = drag_threshold();
    // Measured from the press position, so slow movement adds up over passes. Squares are compared
    // to avoid a root: with a threshold of 10, a move of (6, 8) gives 100 >= 100 and starts the
    // drag.
    if (!e.use_drag_threshold || (e.press_position - e.position).SqrMagnitude() >= th * th) {
      ExecuteEvent<IBeginDragHandler>(d, [&](IBeginDragHandler& h) { h.on_begin_drag(e); });
      e.dragging = true;
    }
  }
  if (e.dragging && moving) {
    // This is the case of a button inside a scrolling list: once the list is dragged, the button
    // is let go and cannot click. Clearing the press target makes this happen once per drag. If
    // one object is both pressed and dragged, it keeps its click.
    if (SceneObject* p = e.press(); p && p != e.drag()) {
      ExecuteEvent<IPointerUpHandler>(p, [&](IPointerUpHandler& h) { h.on_pointer_up(e); });
      e.eligible_for_click = false;
      e.pointer_press.Reset();
      e.raw_pointer_press.Reset();
    }
    if (SceneObject* dd = e.drag()) ExecuteEvent<IDragHandler>(dd, [&](IDragHandler& h) { h.on_drag(e); });
  }
}

void EventSystem::release(PointerEventData& e, SceneObject* hit, bool ended) {
  if (SceneObject* p = e.press()) ExecuteEvent<IPointerUpHandler>(p, [&](IPointerUpHandler& h) { h.on_pointer_up(e); });
  SceneObject* click_handler = GetEventHandler<IPointerClickHandler>(hit);
  SceneObject* p = e.press();
  // A click and a drop exclude each other. A canceled touch gives neither, but pointer-up and
  // end-drag are still sent.
  if (p && p == click_handler && e.eligible_for_click && ended) {
    ExecuteEvent<IPointerClickHandler>(p, [&](IPointerClickHandler& h) { h.on_pointer_click(e); });
  } else if (e.drag() && e.dragging && ended) {
    ExecuteHierarchy<IDropHandler>(hit, [&](IDropHandler& h) { h.on_drop(e); });
  }
  e.eligible_for_click = false;
  e.pointer_press.Reset();
  e.raw_pointer_press.Reset();
  // Runs after the drop and before dragging is cleared, so on_end_drag still sees dragging as
  // true.
  if (SceneObject* d = e.drag(); d && e.dragging)
    ExecuteEvent<IEndDragHandler>(d, [&](IEndDragHandler& h) { h.on_end_drag(e); });
  e.dragging = false;
  e.pointer_drag.Reset();
  // Over-UI keeps answering the release target until the next pass.
  Handle<SceneObject> last = e.pointer_enter;
  enter_exit(e, nullptr);
  e.pointer_enter = last;
}

void EventSystem::process(const Input& input, double now) {
  // Pointers released in the last pass go first, so a finger id used again in this pass starts
  // from fresh state.
  for (int id : ended_) pointers_.erase(id);
  ended_.clear();
  for (const Touch& t : input.touches()) {
    PointerEventData& e = pointers_[t.finger_id];
    e.used = false;
    e.pointer_id = t.finger_id;
    const bool pressed = t.phase == TouchPhase::Began;
    const bool released = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    // A new touch has no earlier position to subtract. The zero delta also keeps drag() idle in
    // the pass of the press.
    e.delta = pressed ? Vector2{} : t.position - e.position;
    e.position = t.position;
    raycast_all(t.position, hits_);
    e.pointer_current_raycast = hits_.empty() ? RaycastResult{} : hits_.front();
    SceneObject* hit = e.pointer_current_raycast.object.Get();
    if (pressed) press(e, hit, now);
    // Movement that arrives together with the release sends no on_drag, since release() runs in
    // place of these calls.
    if (!released) {
      enter_exit(e, hit);
      drag(e);
    } else {
      release(e, hit, t.phase == TouchPhase::Ended);
      ended_.push_back(t.finger_id);
    }
  }
  // The desktop cursor: hover for over-UI, and the wheel.
  if (auto cursor = input.cursor()) {
    // Only touches are put in ended_, so the cursor's entry lasts until reset().
    PointerEventData& e = pointers_[-1];
    e.pointer_id = -1;
    e.used = false;
    e.delta = *cursor - e.position;
    e.position = *cursor;
    raycast_all(*cursor, hits_);
    e.pointer_current_raycast = hits_.empty() ? RaycastResult{} : hits_.front();
    SceneObject* hit = e.pointer_current_raycast.object.Get();
    // Written directly rather than through enter_exit(), so cursor hover answers
    // is_pointer_over_ui() but sends no enter or exit events.
    e.pointer_enter = Handle<SceneObject>(hit);
    const Vector2 wheel = input.wheel();
    if (wheel.x != 0.f || wheel.y != 0.f) {
      e.scroll_delta = wheel * Input::kWheelScrollUnits;
      ExecuteHierarchy<IScrollHandler>(hit, [&](IScrollHandler& h) { h.on_scroll(e); });
    }
  }
}

}  // namespace engine
