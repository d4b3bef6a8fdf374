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

Vector2 RectTransform::parent_size() const {
  const RectTransform* p = parent_rect();
  return p ? p->size() : Vector2{};
}

Vector2 RectTransform::parent_min() const {
  const RectTransform* p = parent_rect();
  if (!p) return {};
  const Vector2 s = p->size();
  return {-p->pivot_.x * s.x, -p->pivot_.y * s.y};
}

Vector2 RectTransform::size() const {
  const Vector2 ps = parent_size();
  return {(anchor_max_.x - anchor_min_.x) * ps.x + size_delta_.x,
          (anchor_max_.y - anchor_min_.y) * ps.y + size_delta_.y};
}

Rect RectTransform::rect() const {
  const Vector2 s = size();
  return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

Vector2 RectTransform::placed_xy() const {
  const Vector2 ps = parent_size(), pm = parent_min();
  const float ax = anchor_min_.x + (anchor_max_.x - anchor_min_.x) * pivot_.x;
  const float ay = anchor_min_.y + (anchor_max_.y - anchor_min_.y) * pivot_.y;
  return {pm.x + ax * ps.x, pm.y + ay * ps.y};
}

Vector2 RectTransform::anchored_position() const {
  // Someone moved the Transform since the last placement: that move is part of the anchored position.
  if (has_written_ && transform()) {
    const Vector3 lp = transform()->localPosition();
    if (lp.x != written_.x || lp.y != written_.y) {
      const Vector2 placed = placed_xy();
      return {lp.x - placed.x, lp.y - placed.y};
    }
  }
  return anchored_position_;
}

void RectTransform::write_position() {
  if (!transform()) return;
  const Vector2 placed = placed_xy();
  Vector3 lp = transform()->localPosition();
  const Vector3 before = lp;
  lp.x = placed.x + anchored_position_.x;
  lp.y = placed.y + anchored_position_.y;
  const bool changed = !(lp == before);
  written_ = lp;
  has_written_ = true;
  if (changed) transform()->SetLocalPosition(lp);
}

void RectTransform::refresh() {
  anchored_position_ = anchored_position();
  write_position();
  const Vector2 s = size();
  if (s.x != last_size_.x || s.y != last_size_.y) {
    last_size_ = s;
    dimensions_dirty = true;
  }
  if (!transform()) return;
  for (Transform* child : transform()->children()) {
    if (auto* rt = child->sceneObject()->GetComponent<RectTransform>()) rt->refresh();
  }
}

void RectTransform::set_anchor_min(Vector2 v) {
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

void RectTransform::set_size_with_current_anchors(Axis axis, float s) {
  const Vector2 ps = parent_size();
  Vector2 sd = size_delta_;
  if (axis == Axis::Horizontal) sd.x = s - ps.x * (anchor_max_.x - anchor_min_.x);
  else sd.y = s - ps.y * (anchor_max_.y - anchor_min_.y);
  set_size_delta(sd);
}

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
