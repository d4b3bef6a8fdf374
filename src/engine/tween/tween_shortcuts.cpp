/*
 * Builds tweens for engine components by pairing a getter and a setter with an end value. Most go
 * through Bound(), which wraps both accessors in a handle check and attaches the target from
 * TargetOf(); local_path() does the same by hand because it needs a path instead of an end value.
 * Nothing is read or written when a tween is made: the component is touched only when the tween
 * calls its accessors. The single-axis variants read the whole value back on each write and
 * replace one component of it.
 */
#include "engine/tween/tween_shortcuts.h"

#include "engine/canvas/canvas_group.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/scroll_rect.h"
#include "engine/core/handle.h"
#include "engine/core/transform.h"

namespace engine::tweens {

// The target pairs an id with a closure that reports whether the component still exists. Going
// through uint32 first keeps a negative instance id from being sign-extended: -5 becomes
// 4294967291, not a value with the upper 32 bits set. kill() and is_tweening() build their id here
// too, so they match what Bound() attached.
TweenTarget TargetOf(const Component* c) {
  if (!c) return {};
  Handle<Component> h(const_cast<Component*>(c));
  return {static_cast<std::uint64_t>(static_cast<std::uint32_t>(c->InstanceId())),
          [h] { return static_cast<bool>(h); }};
}

// The null check comes first so that the id of an empty target is never passed to the manager.
int kill(const Component* c, bool complete) { return c ? TweenManager::kill_target(TargetOf(c).id, complete) : 0; }
bool is_tweening(const Component* c) { return c && TweenManager::is_tweening(TargetOf(c).id); }

namespace {

// A tween of a value read and written through a component, bound to it; inert for a null component.
template <class C, class V, class Get, class Set>
Tween Bound(C* c, V to, float duration, Get get, Set set) {
  // C and V are deduced from the arguments, so the type of the end value picks the interpolation
  // rule: a float, a vector and a Quaternion each get their own.
  if (!c) return Tween();
  Handle<C> h(c);
  // Once the component is gone the getter yields a default V instead of following a dead pointer.
  return TweenManager::to<V>([h, get]() -> V { return h ? get(*h.Get()) : V{}; },
                             [h, set](const V& v) {
                               // The handle is resolved again on each write, because the component
                               // can be destroyed between two updates.
                               if (C* p = h.Get()) set(*p, v);
                             },
                             to, duration)
      .set_target(TargetOf(c));
}

}  // namespace

// Writes all three coordinates each time, so it overrides a move_x or move_y running on the same
// transform.
Tween move(Transform* t, Vector3 to, float d) {
  return Bound(
      t, to, d, [](Transform& x) { return x.position(); }, [](Transform& x, const Vector3& v) { x.SetPosition(v); });
}
// The setter takes y and z from the transform at the moment of writing, not from when the tween
// began. At (1, 2, 3) a value of 5 writes (5, 2, 3), so a move_x and a move_y can run side by
// side.
Tween move_x(Transform* t, float to, float d) {
  return Bound(
      t, to, d, [](Transform& x) { return x.position().x; },
      [](Transform& x, const float& v) {
        Vector3 p = x.position();
        p.x = v;
        x.SetPosition(p);
      });
}
Tween move_y(Transform* t, float to, float d) {
  return Bound(
      t, to, d, [](Transform& x) { return x.position().y; },
      [](Transform& x, const float& v) {
        Vector3 p = x.position();
        p.y = v;
        x.SetPosition(p);
      });
}
Tween local_move(Transform* t, Vector3 to, float d) {
  return Bound(
      t, to, d, [](Transform& x) { return x.localPosition(); },
      [](Transform& x, const Vector3& v) { x.SetLocalPosition(v); });
}
// Uses the same read-then-replace step as move_x, but on the local position; mixing the two on one
// transform makes them compete for the same placement.
Tween local_move_x(Transform* t, float to, float d) {
  return Bound(
      t, to, d, [](Transform& x) { return x.localPosition().x; },
      [](Transform& x, const float& v) {
        Vector3 p = x.localPosition();
        p.x = v;
        x.SetLocalPosition(p);
      });
}
Tween local_move_y(Transform* t, float to, float d) {
  return Bound(
      t, to, d, [](Transform& x) { return x.localPosition().y; },
      [](Transform& x, const float& v) {
        Vector3 p = x.localPosition();
        p.y = v;
        x.SetLocalPosition(p);
      });
}
Tween local_move_z(Transform* t, float to, float d) {
  return Bound(
      t, to, d, [](Transform& x) { return x.localPosition().z; },
      [](Transform& x, const float& v) {
        Vector3 p = x.localPosition();
        p.z = v;
        x.SetLocalPosition(p);
      });
}
Tween anchor_pos(RectTransform* rt, Vector2 to, float d) {
  return Bound(
      rt, to, d, [](RectTransform& r) { return r.anchored_position(); },
      [](RectTransform& r, const Vector2& v) { r.set_anchored_position(v); });
}
// The y read back here may have been changed by anchor_pos_y or by other code since the last
// update, and it is kept.
Tween anchor_pos_x(RectTransform* rt, float to, float d) {
  return Bound(
      rt, to, d, [](RectTransform& r) { return r.anchored_position().x; },
      [](RectTransform& r, const float& v) {
        Vector2 p = r.anchored_position();
        p.x = v;
        r.set_anchored_position(p);
      });
}
Tween anchor_pos_y(RectTransform* rt, float to, float d) {
  return Bound(
      rt, to, d, [](RectTransform& r) { return r.anchored_position().y; },
      [](RectTransform& r, const float& v) {
        Vector2 p = r.anchored_position();
        p.y = v;
        r.set_anchored_position(p);
      });
}
Tween size_delta(RectTransform* rt, Vector2 to, float d) {
  return Bound(
      rt, to, d, [](RectTransform& r) { return r.size_delta(); },
      [](RectTransform& r, const Vector2& v) { r.set_size_delta(v); });
}
Tween scale(Transform* t, Vector3 to, float d) {
  return Bound(
      t, to, d, [](Transform& x) { return x.localScale(); },
      [](Transform& x, const Vector3& v) { x.SetLocalScale(v); });
}
// Each axis starts from its own current scale. From (1, 2, 1) to a uniform 2, the halfway value is
// (1.5, 2, 1.5), so proportions change along the way unless the start was uniform too.
Tween scale(Transform* t, float uniform, float d) { return scale(t, Vector3{uniform, uniform, uniform}, d); }
Tween scale_x(Transform* t, float to, float d) {
  return Bound(
      t, to, d, [](Transform& x) { return x.localScale().x; },
      [](Transform& x, const float& v) {
        Vector3 s = x.localScale();
        s.x = v;
        x.SetLocalScale(s);
      });
}
Tween scale_y(Transform* t, float to, float d) {
  return Bound(
      t, to, d, [](Transform& x) { return x.localScale().y; },
      [](Transform& x, const float& v) {
        Vector3 s = x.localScale();
        s.y = v;
        x.SetLocalScale(s);
      });
}
// The angles become a quaternion before the tween is made, so only the final orientation counts,
// not the number of turns. A target of 360 degrees from 0 ends where it began, and 270 degrees is
// reached by turning 90 the other way.
Tween rotate(Transform* t, Vector3 euler, float d) {
  return Bound(
      t, Quaternion::Euler(euler), d, [](Transform& x) { return x.rotation(); },
      [](Transform& x, const Quaternion& q) { x.SetRotation(q); });
}
Tween local_rotate(Transform* t, Vector3 euler, float d) {
  return Bound(
      t, Quaternion::Euler(euler), d, [](Transform& x) { return x.localRotation(); },
      [](Transform& x, const Quaternion& q) { x.SetLocalRotation(q); });
}
// Alpha is part of the value written, so this competes with a fade() on the same graphic, while
// fade() alone leaves the other channels as it finds them.
Tween color(Graphic* g, Color to, float d) {
  return Bound(
      g, to, d, [](Graphic& x) { return x.color(); }, [](Graphic& x, const Color& c) { x.set_color(c); });
}
Tween fade(Graphic* g, float alpha, float d) {
  return Bound(
      g, alpha, d, [](Graphic& x) { return x.color().a; },
      [](Graphic& x, const float& a) {
        Color c = x.color();
        c.a = a;
        x.set_color(c);
      });
}
// The overload is chosen by pointer type, so a bare nullptr is ambiguous between this and the
// Graphic version; a null has to be a typed pointer.
Tween fade(CanvasGroup* g, float alpha, float d) {
  return Bound(
      g, alpha, d, [](CanvasGroup& x) { return x.alpha; }, [](CanvasGroup& x, const float& a) { x.alpha = a; });
}
// The end value is handed on as given; no range is applied at this level.
Tween fill_amount(Image* img, float to, float d) {
  return Bound(
      img, to, d, [](Image& x) { return x.fill_amount(); }, [](Image& x, const float& v) { x.set_fill_amount(v); });
}
Tween normalized_pos(ScrollRect* s, Vector2 to, float d) {
  return Bound(
      s, to, d, [](ScrollRect& x) { return x.normalized_position(); },
      [](ScrollRect& x, const Vector2& v) { x.set_normalized_position(v); });
}
// Drives one axis through its own accessor, so it can run together with horizontal_normalized_pos
// without reading back the pair.
Tween vertical_normalized_pos(ScrollRect* s, float to, float d) {
  return Bound(
      s, to, d, [](ScrollRect& x) { return x.vertical_normalized_position(); },
      [](ScrollRect& x, const float& v) { x.set_vertical_normalized_position(v); });
}
Tween horizontal_normalized_pos(ScrollRect* s, float to, float d) {
  return Bound(
      s, to, d, [](ScrollRect& x) { return x.horizontal_normalized_position(); },
      [](ScrollRect& x, const float& v) { x.set_horizontal_normalized_position(v); });
}

Tween local_path(Transform* t, const std::vector<Vector3>& points, float d, PathType type) {
  // The null check has to be repeated here, since this function does not pass through Bound().
  if (!t) return Tween();
  std::vector<PathPoint> pts;
  // The points are copied, so the caller may change or free its vector once the call returns.
  for (const Vector3& p : points) pts.push_back({p.x, p.y, p.z});
  Handle<Transform> h(t);
  // The getter supplies the position the path starts from, so the list should hold only the points
  // to visit after it. The path keeps the default resolution, which measures each Catmull-Rom
  // segment with 10 chords.
  return TweenManager::path(
             [h]() -> PathPoint {
               if (!h) return {};
               const Vector3 p = h->localPosition();
               return {p.x, p.y, p.z};
             },
             [h](const PathPoint& p) {
               if (Transform* x = h.Get()) x->SetLocalPosition({p[0], p[1], p[2]});
             },
             TweenPath(type, std::move(pts)), d)
      .set_target(TargetOf(t));
}

}  // namespace engine::tweens
