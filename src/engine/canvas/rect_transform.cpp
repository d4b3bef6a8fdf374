/*
 * Turns anchors, pivot, size delta and anchored position into the local position of the object's
 * Transform, and derives the rect from the parent's size. Each setter changes its field and calls
 * refresh, which writes the position and goes down through the children, handing each the parent's
 * size and corner. A move made directly on the Transform shows up as a difference from the last
 * written position and is taken into the anchored position.
 */
#include "engine/canvas/rect_transform.h"

namespace engine {

RectTransform* EnsureRectTransform(SceneObject* object) {
  if (!object) return nullptr;
  if (auto* rt = object->GetComponent<RectTransform>()) return rt;
  return object->AddComponent<RectTransform>();
}

RectTransform* RectTransform::parent_rect() const {
  Transform* p = transform() ? transform()->parent() : nullptr;
  return p ? p->sceneObject()->GetComponent<RectTransform>() : nullptr;
}

// `min` is the parent's lower-left corner measured from its pivot: size 200 by 100 with a centred
// pivot gives (-100, -50).
RectTransform::ParentPlace RectTransform::parent_place() const {
  const RectTransform* p = parent_rect();
  if (!p) return {};
  const Vector2 s = p->size();
  return {s, {-p->pivot_.x * s.x, -p->pivot_.y * s.y}};
}

Vector2 RectTransform::parent_size() const {
  const RectTransform* p = parent_rect();
  return p ? p->size() : Vector2{};
}

Vector2 RectTransform::parent_min() const { return parent_place().min; }

// Anchors 0 to 1 in a parent of 200 with delta -20 give 180; joined anchors give the delta alone.
Vector2 RectTransform::size_in(Vector2 ps) const {
  return {(anchor_max_.x - anchor_min_.x) * ps.x + size_delta_.x,
          (anchor_max_.y - anchor_min_.y) * ps.y + size_delta_.y};
}

Vector2 RectTransform::size() const { return size_in(parent_size()); }

Rect RectTransform::rect() const {
  const Vector2 s = size();
  return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

// The reference point lies between the anchors at the pivot's share. Parent min -100 and width
// 200, anchors 0 to 0.5, pivot 0.5: -100 + 0.25 * 200 = -50.
Vector2 RectTransform::placed_xy_in(const ParentPlace& parent) const {
  const Vector2 ps = parent.size, pm = parent.min;
  const float ax = anchor_min_.x + (anchor_max_.x - anchor_min_.x) * pivot_.x;
  const float ay = anchor_min_.y + (anchor_max_.y - anchor_min_.y) * pivot_.y;
  return {pm.x + ax * ps.x, pm.y + ay * ps.y};
}

Vector2 RectTransform::placed_xy() const { return placed_xy_in(parent_place()); }

Vector2 RectTransform::anchored_position_in(const ParentPlace& parent) const {
  // Someone moved the Transform since the last placement: that move is part of the anchored position.
  if (has_written_ && transform()) {
    const Vector3 lp = transform()->localPosition();
    if (lp.x != written_.x || lp.y != written_.y) {
      const Vector2 placed = placed_xy_in(parent);
      return {lp.x - placed.x, lp.y - placed.y};
    }
  }
  return anchored_position_;
}

// Tests for an outside move first, so the parent is looked up only when there is one.
Vector2 RectTransform::anchored_position() const {
  if (has_written_ && transform()) {
    const Vector3 lp = transform()->localPosition();
    if (lp.x != written_.x || lp.y != written_.y) return anchored_position_in(parent_place());
  }
  return anchored_position_;
}

void RectTransform::write_position_in(const ParentPlace& parent) {
  if (!transform()) return;
  const Vector2 placed = placed_xy_in(parent);
  // Starts from the current position so that z is kept.
  Vector3 lp = transform()->localPosition();
  const Vector3 before = lp;
  lp.x = placed.x + anchored_position_.x;
  lp.y = placed.y + anchored_position_.y;
  const bool changed = !(lp == before);
  written_ = lp;
  has_written_ = true;
  if (changed) transform()->SetLocalPosition(lp);
}

void RectTransform::refresh() { refresh_in(parent_place()); }

void RectTransform::refresh_in(const ParentPlace& parent) {
  // Must come before the write, which would otherwise undo a move made on the Transform.
  anchored_position_ = anchored_position_in(parent);
  write_position_in(parent);
  const Vector2 s = size_in(parent.size);
  if (s.x != last_size_.x || s.y != last_size_.y) {
    last_size_ = s;
    dimensions_dirty = true;
  }
  if (!transform()) return;
  // The children find this rect as their parent's only when it is the object's live RectTransform; otherwise each
  // looks its parent up itself.
  const bool is_their_parent = sceneObject()->GetComponent<RectTransform>() == this;
  const ParentPlace mine{s, {-pivot_.x * s.x, -pivot_.y * s.y}};
  for (Transform* child : transform()->children()) {
    auto* rt = child->sceneObject()->GetComponent<RectTransform>();
    if (!rt) continue;
    if (is_their_parent) rt->refresh_in(mine);
    else rt->refresh();
  }
}

void RectTransform::set_anchor_min(Vector2 v) {
  // Read before the anchor changes, because an outside move is measured against the old anchors.
  // The other setters that start this way do so for the same reason.
  anchored_position_ = anchored_position();
  anchor_min_ = v;
  refresh();
}
void RectTransform::set_anchor_max(Vector2 v) {
  anchored_position_ = anchored_position();
  anchor_max_ = v;
  refresh();
}
void RectTransform::set_anchors(Vector2 min, Vector2 max) {
  anchored_position_ = anchored_position();
  anchor_min_ = min;
  anchor_max_ = max;
  refresh();
}
void RectTransform::set_pivot(Vector2 v) {
  anchored_position_ = anchored_position();
  pivot_ = v;
  refresh();
}
void RectTransform::set_anchored_position(Vector2 v) {
  anchored_position_ = v;
  // Without this, refresh would take a pending Transform move for the anchored position and drop
  // the new value.
  has_written_ = false;
  refresh();
}
void RectTransform::set_size_delta(Vector2 v) {
  anchored_position_ = anchored_position();
  size_delta_ = v;
  refresh();
}

Vector2 RectTransform::offset_min() const {
  const Vector2 a = anchored_position();
  return {a.x - size_delta_.x * pivot_.x, a.y - size_delta_.y * pivot_.y};
}
Vector2 RectTransform::offset_max() const {
  const Vector2 a = anchored_position();
  return {a.x + size_delta_.x * (1.f - pivot_.x), a.y + size_delta_.y * (1.f - pivot_.y)};
}
// Moves the lower-left corner and keeps the opposite one. With size 100, pivot 0.5 and position 0,
// going from -50 to -30 makes the size 80 and the position 10, so the far edge stays at 50.
void RectTransform::set_offset_min(Vector2 v) {
  const Vector2 d = v - offset_min();
  anchored_position_ = anchored_position();
  size_delta_ -= d;
  anchored_position_.x += d.x * (1.f - pivot_.x);
  anchored_position_.y += d.y * (1.f - pivot_.y);
  has_written_ = false;
  refresh();
}
void RectTransform::set_offset_max(Vector2 v) {
  const Vector2 d = v - offset_max();
  anchored_position_ = anchored_position();
  size_delta_ += d;
  anchored_position_.x += d.x * pivot_.x;
  anchored_position_.y += d.y * pivot_.y;
  has_written_ = false;
  refresh();
}

// Solves size_in for the delta: size 150 in a parent of 200 with anchors 0 to 1 needs -50.
void RectTransform::set_size_with_current_anchors(Axis axis, float s) {
  const Vector2 ps = parent_size();
  Vector2 sd = size_delta_;
  if (axis == Axis::Horizontal) sd.x = s - ps.x * (anchor_max_.x - anchor_min_.x);
  else sd.y = s - ps.y * (anchor_max_.y - anchor_min_.y);
  set_size_delta(sd);
}

// The order is lower left, upper left, upper right, lower right.
std::array<Vector3, 4> RectTransform::local_corners() const {
  const Rect r = rect();
  return {Vector3{r.x, r.y, 0}, Vector3{r.x, r.yMax(), 0}, Vector3{r.xMax(), r.yMax(), 0}, Vector3{r.xMax(), r.y, 0}};
}

std::array<Vector3, 4> RectTransform::world_corners() const {
  std::array<Vector3, 4> c = local_corners();
  if (!transform()) return c;
  const Matrix4x4& m = transform()->localToWorldMatrix();
  for (auto& p : c) p = m.MultiplyPoint3x4(p);
  return c;
}

}  // namespace engine
