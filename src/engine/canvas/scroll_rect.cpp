/*
 * Scrolls by writing the content's anchored position, with bounds measured in the viewport's local
 * space. Drag and wheel handlers move the content at once; the late pass springs or coasts it
 * after release, derives a velocity while dragging and raises the change event. They share
 * calculate_offset, which gives the shift that would bring the content back to the view's edge,
 * zero when it is in bounds. A drag needs on_begin_drag first, since on_drag works from the start
 * points stored there.
 */
#include "engine/canvas/scroll_rect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/canvas/event_system.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace engine {

// The velocity is both input and output, so the caller must keep it between steps. An infinite
// max_speed leaves the distance uncapped.
float SmoothDamp(float current, float target, float& velocity, float smooth_time, float max_speed, float dt) {
  smooth_time = std::max(0.0001f, smooth_time);
  const float omega = 2.f / smooth_time;
  const float x = omega * dt;
  // A rational approximation of e^-x that falls toward 0 for large steps, so a long frame does not
  // blow up.
  const float exp = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  const float original_to = target;
  const float max_change = max_speed * smooth_time;
  change = std::clamp(change, -max_change, max_change);
  target = current - change;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * exp;
  float output = target + (change + temp) * exp;
  // True when the step passed the target, as from 0 toward 10 giving 10.2; the result then snaps
  // to the target and the velocity becomes 0.
  if ((original_to - current > 0.f) == (output > original_to)) {
    output = original_to;
    velocity = dt > 0.f ? (output - original_to) / dt : 0.f;
  }
  return output;
}

// Dampens an overshoot, keeping its sign and staying below the view's size. For over = 100 and
// view = 200: 1 - 1/1.275 is about 0.216, giving about 43.
float ScrollRect::RubberDelta(float over, float view) {
  if (view <= 0.f) return 0.f;
  return (1.f - 1.f / (std::fabs(over) * 0.55f / view + 1.f)) * view * (over < 0.f ? -1.f : 1.f);
}

RectTransform* ScrollRect::view_rect() const {
  if (RectTransform* v = viewport.Get()) return v;
  return EnsureRectTransform(sceneObject());
}

ScrollRect::Bounds ScrollRect::view_bounds() const {
  const Rect r = view_rect()->rect();
  return {{r.x, r.y}, {r.xMax(), r.yMax()}};
}

// Takes the content's world corners into the viewport's space and boxes them, so scale and
// rotation count. Without content the view's own bounds are returned, which leaves nothing to
// scroll.
ScrollRect::Bounds ScrollRect::content_bounds() const {
  RectTransform* content = this->content.Get();
  if (!content) return view_bounds();
  const auto corners = content->world_corners();
  Transform* vt = view_rect()->transform();
  Vector2 mn{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
  Vector2 mx{-std::numeric_limits<float>::max(), -std::numeric_limits<float>::max()};
  for (const Vector3& c : corners) {
    const Vector3 p = vt->InverseTransformPoint(c);
    mn = {std::min(mn.x, p.x), std::min(mn.y, p.y)};
    mx = {std::max(mx.x, p.x), std::max(mx.y, p.y)};
  }
  Bounds b{mn, mx};
  // Content smaller than the view is treated as view-sized around its pivot.
  const Bounds view = view_bounds();
  const Vector2 excess = view.size() - b.size();
  const Vector2 pivot = content->pivot();
  // The missing size is split by the pivot. On the y axis below, a view 300 high with content of
  // 100 and pivot 1 puts all 200 under the content, so it rests at the top.
  if (excess.x > 0.f) {
    b.min.x -= excess.x * pivot.x;
    b.max.x += excess.x * (1.f - pivot.x);
  }
  if (excess.y > 0.f) {
    b.min.y -= excess.y * pivot.y;
    b.max.y += excess.y * (1.f - pivot.y);
  }
  return b;
}

// `delta` is a trial move from the content's current position, not an absolute one. With a view of
// 0..100 and content at 20..320 after the move, offset.x is -20. A disabled axis stays 0.
Vector2 ScrollRect::calculate_offset(Vector2 delta) const {
  RectTransform* content = this->content.Get();
  Vector2 offset;
  if (movement_type == MovementType::Unrestricted || !content) return offset;
  const Bounds view = view_bounds();
  Bounds c = content_bounds();
  c.min += delta;
  c.max += delta;
  if (horizontal) {
    if (c.min.x > view.min.x) offset.x = view.min.x - c.min.x;
    else if (c.max.x < view.max.x) offset.x = view.max.x - c.max.x;
  }
  if (vertical) {
    if (c.max.y < view.max.y) offset.y = view.max.y - c.max.y;
    else if (c.min.y > view.min.y) offset.y = view.min.y - c.min.y;
  }
  return offset;
}

Vector2 ScrollRect::local_pointer(Vector2 screen) const {
  const Vector3 p = view_rect()->transform()->InverseTransformPoint(Vector3{screen.x, screen.y, 0.f});
  return {p.x, p.y};
}

// A disabled axis keeps its current value, so callers may pass both coordinates freely.
void ScrollRect::set_content_anchored_position(Vector2 p) {
  RectTransform* content = this->content.Get();
  if (!content) return;
  const Vector2 cur = content->anchored_position();
  if (!horizontal) p.x = cur.x;
  if (!vertical) p.y = cur.y;
  if (!(p == cur)) content->set_anchored_position(p);
}

void ScrollRect::on_initialize_potential_drag(PointerEventData&) { velocity_ = {}; }

// Both start points are stored together, so each drag event computes the position afresh and
// rounding does not build up.
void ScrollRect::on_begin_drag(PointerEventData& e) {
  RectTransform* content = this->content.Get();
  if (!IsActiveAndEnabled() || !content) return;
  pointer_start_ = local_pointer(e.position);
  content_start_ = content->anchored_position();
  dragging_ = true;
}

void ScrollRect::on_drag(PointerEventData& e) {
  RectTransform* content = this->content.Get();
  if (!dragging_ || !IsActiveAndEnabled() || !content) return;
  const Vector2 delta = local_pointer(e.position) - pointer_start_;
  Vector2 pos = content_start_ + delta;
  const Vector2 offset = calculate_offset(pos - content->anchored_position());
  pos += offset;
  // The offset has put the content at the edge; taking the damped overshoot away lets it stick out
  // a little. With offset -100 and a view of 200, it ends about 43 past the edge.
  if (movement_type == MovementType::Elastic) {
    const Bounds view = view_bounds();
    if (offset.x != 0.f) pos.x -= RubberDelta(offset.x, view.size().x);
    if (offset.y != 0.f) pos.y -= RubberDelta(offset.y, view.size().y);
  }
  set_content_anchored_position(pos);
}

void ScrollRect::on_end_drag(PointerEventData&) { dragging_ = false; }

void ScrollRect::on_scroll(PointerEventData& e) {
  RectTransform* content = this->content.Get();
  if (!IsActiveAndEnabled() || !content) return;
  Vector2 delta = e.scroll_delta;
  delta.y *= -1.f;  // wheel up shows what is above
  // With one axis enabled, the stronger wheel direction drives it, so a sideways wheel can scroll
  // a vertical list.
  if (vertical && !horizontal) {
    if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
    delta.x = 0.f;
  }
  if (horizontal && !vertical) {
    if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
    delta.y = 0.f;
  }
  Vector2 pos = content->anchored_position() + delta * scroll_sensitivity;
  // Elastic content may pass the edge here; the late pass pulls it back.
  if (movement_type == MovementType::Clamped) pos += calculate_offset(pos - content->anchored_position());
  set_content_anchored_position(pos);
}

void ScrollRect::LateUpdate() { late_pass(static_cast<float>(Time::UnscaledDelta())); }

void ScrollRect::late_pass(float dt) {
  RectTransform* content = this->content.Get();
  if (!content) return;
  const Vector2 offset = calculate_offset({});
  if (!dragging_ && (offset.x != 0.f || offset.y != 0.f || velocity_.x != 0.f || velocity_.y != 0.f) && dt > 0.f) {
    Vector2 pos = content->anchored_position();
    for (int axis = 0; axis < 2; ++axis) {
      float& p = axis == 0 ? pos.x : pos.y;
      float& v = axis == 0 ? velocity_.x : velocity_.y;
      const float off = axis == 0 ? offset.x : offset.y;
      if (movement_type == MovementType::Elastic && off != 0.f) {
        // Updates v through its reference, so inertia turns into the spring's speed without a
        // jump.
        p = SmoothDamp(p, p + off, v, elasticity, std::numeric_limits<float>::infinity(), dt);
        if (std::fabs(v) < 1.f) v = 0.f;
      } else if (inertia) {
        // Raising the rate to dt makes the decay independent of frame rate: at 0.135, a speed of
        // 1000 falls to 135 after one second, however many frames that takes.
        v *= std::pow(deceleration_rate, dt);
        if (std::fabs(v) < 1.f) v = 0.f;
        p += v * dt;
      } else {
        v = 0.f;
      }
    }
    if (movement_type == MovementType::Clamped) pos += calculate_offset(pos - content->anchored_position());
    set_content_anchored_position(pos);
  }
  // prev_position_ must still hold the last pass's position here, so it is updated only further
  // down. The blend is 0.2 at dt = 0.02 and reaches a full replacement at dt = 0.1.
  if (dragging_ && inertia && dt > 0.f) {
    const Vector2 now = content->anchored_position();
    const Vector2 fresh = (now - prev_position_) / dt;
    const float k = std::min(1.f, dt * 10.f);
    velocity_ = velocity_ + (fresh - velocity_) * k;
  }
  const Bounds view = view_bounds(), cb = content_bounds();
  const Vector2 position = content->anchored_position();
  const bool changed = !has_prev_ || !(position == prev_position_) || !(view.min == prev_view_.min) ||
                       !(view.max == prev_view_.max) || !(cb.min == prev_content_.min) ||
                       !(cb.max == prev_content_.max);
  prev_position_ = position;
  prev_view_ = view;
  prev_content_ = cb;
  // The first pass only records a baseline. The new state is stored before the event, so if a
  // listener moves the content, the next pass sees that as another change.
  if (changed && has_prev_) on_value_changed.Raise(normalized_position());
  has_prev_ = true;
}

float ScrollRect::horizontal_normalized_position() {
  const Bounds v = view_bounds(), c = content_bounds();
  // Covers content that fits the view, where the division below could be by zero. Otherwise, a
  // view of 0..100 over content at -50..250 gives 50 / 200 = 0.25; an overshoot can leave the 0..1
  // range.
  if (c.size().x <= v.size().x || c.min.x == v.min.x) return v.min.x > c.min.x ? 1.f : 0.f;
  return (v.min.x - c.min.x) / (c.size().x - v.size().x);
}

float ScrollRect::vertical_normalized_position() {
  const Bounds v = view_bounds(), c = content_bounds();
  if (c.size().y <= v.size().y || c.min.y == v.min.y) return v.min.y > c.min.y ? 1.f : 0.f;
  return (v.min.y - c.min.y) / (c.size().y - v.size().y);
}

Vector2 ScrollRect::normalized_position() { return {horizontal_normalized_position(), vertical_normalized_position()}; }

void ScrollRect::set_normalized_position(Vector2 v) {
  set_normalized(v.x, 0);
  set_normalized(v.y, 1);
}

// Inverts the normalized getters: value 0.25 with 200 hidden and the view's minimum at 0 puts the
// content's minimum at -50. It writes the position directly, so it also moves an axis whose
// scrolling is disabled.
void ScrollRect::set_normalized(float value, int axis) {
  RectTransform* content = this->content.Get();
  if (!content) return;
  const Bounds v = view_bounds(), c = content_bounds();
  const float hidden = axis == 0 ? c.size().x - v.size().x : c.size().y - v.size().y;
  const float vmin = axis == 0 ? v.min.x : v.min.y;
  const float cmin = axis == 0 ? c.min.x : c.min.y;
  const float target_min = vmin - value * hidden;
  const float shift = target_min - cmin;
  if (std::fabs(shift) > 0.01f) {
    Vector2 ap = content->anchored_position();
    if (axis == 0) ap.x += shift;
    else ap.y += shift;
    content->set_anchored_position(ap);
  }
  // Clears this axis's speed even when no shift was needed, so old inertia cannot carry the
  // content off the requested place.
  if (axis == 0) velocity_.x = 0.f;
  else velocity_.y = 0.f;
}

float ScrollRect::head_fraction(Axis axis) {
  return axis == Axis::Horizontal ? horizontal_normalized_position() : 1.f - vertical_normalized_position();
}

// Mirrors head_fraction: vertically, 0 becomes normalized 1, the top.
void ScrollRect::set_head_fraction(Axis axis, float v) {
  if (axis == Axis::Horizontal) set_normalized(v, 0);
  else set_normalized(1.f - v, 1);
}

}  // namespace engine
