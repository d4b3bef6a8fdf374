#pragma once

#include "engine/canvas/event_handlers.h"
#include "engine/canvas/rect_transform.h"
#include "engine/core/behaviour.h"
#include "engine/core/delegate.h"
#include "engine/core/handle.h"

namespace engine {

struct PointerEventData;

// Scrolls a content rect inside a viewport by dragging and the wheel, with elastic edges and inertia.
//   Drag: content = start + (pointer local - start local); an overshoot o shows (1 - 1/(|o| * 0.55 / view + 1)) * view.
//   Late pass on the unscaled delta (so it moves at time scale 0): released and out of bounds with elastic movement ->
//   critically damped smooth-damp back (smooth time = elasticity); else the velocity decays by deceleration^dt and
//   stops below 1; clamped movement clamps. While dragging, velocity = lerp(v, (pos - prev) / dt, dt * 10).
//   Value-changed is raised there, at most once a frame, on a move or a bounds change.
// Normalised position, the engine's convention: x 0 = content's left edge at the viewport's left; y 0 = bottom,
// 1 = top. Lists whose head is at 0 use head_fraction(axis): x, or 1 - y vertically.
class ScrollRect : public Behaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
 public:
  enum class MovementType { Unrestricted, Elastic, Clamped };

  Handle<RectTransform> content;
  Handle<RectTransform> viewport;  // none: this object's rect
  bool horizontal = true;
  bool vertical = true;
  MovementType movement_type = MovementType::Elastic;
  float elasticity = 0.1f;
  bool inertia = true;
  float deceleration_rate = 0.135f;
  float scroll_sensitivity = 1.f;
  Delegate<Vector2> on_value_changed;

  Vector2 velocity() const { return velocity_; }
  void set_velocity(Vector2 v) { velocity_ = v; }
  void stop_movement() { velocity_ = {}; }
  bool dragging() const { return dragging_; }

  Vector2 normalized_position();
  void set_normalized_position(Vector2 v);
  float horizontal_normalized_position();
  float vertical_normalized_position();
  void set_horizontal_normalized_position(float v) { set_normalized(v, 0); }
  void set_vertical_normalized_position(float v) { set_normalized(v, 1); }
  // 0 at the head of a list: x, or 1 - y for the vertical axis.
  float head_fraction(Axis axis);
  void set_head_fraction(Axis axis, float v);

  void on_initialize_potential_drag(PointerEventData& e) override;
  void on_begin_drag(PointerEventData& e) override;
  void on_drag(PointerEventData& e) override;
  void on_end_drag(PointerEventData& e) override;
  void on_scroll(PointerEventData& e) override;

  void LateUpdate() override;
  // The late pass with an explicit delta (LateUpdate passes the unscaled frame delta).
  void late_pass(float dt);

  struct Bounds {
    Vector2 min, max;
    Vector2 size() const { return max - min; }
  };
  Bounds view_bounds() const;
  Bounds content_bounds() const;

 protected:
  RectTransform* view_rect() const;
  Vector2 local_pointer(Vector2 screen) const;
  Vector2 calculate_offset(Vector2 delta) const;
  void set_content_anchored_position(Vector2 p);
  void set_normalized(float v, int axis);
  static float RubberDelta(float over, float view);

 private:
  Vector2 velocity_;
  bool dragging_ = false;
  Vector2 pointer_start_;
  Vector2 content_start_;
  Vector2 prev_position_;
  Bounds prev_view_{}, prev_content_{};
  bool has_prev_ = false;
};

// Unity-style critically damped smoothing toward `target`.
float SmoothDamp(float current, float target, float& velocity, float smooth_time, float max_speed, float dt);

}  // namespace engine
