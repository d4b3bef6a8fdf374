#pragma once

#include <array>

#include "engine/core/math.h"
#include "engine/core/scene_object.h"
#include "engine/render/rect.h"

namespace engine {

enum class Axis { Horizontal = 0, Vertical = 1 };

// The UI placement of an object, resolved against its parent's rect. It drives the object's Transform: the local
// position's x and y are placed from the anchors and the anchored position; a move of the Transform by other code
// (a tween of the local position) is taken back into the anchored position at the next refresh.
//   parent rect P (its local rect), Ps its size
//   size = (anchor_max - anchor_min) * Ps + size_delta; local rect = (-pivot * size, size)
//   local position.xy = P.min + lerp(anchor_min, anchor_max, pivot) * Ps + anchored_position
class RectTransform final : public Component {
 public:
  Vector2 anchor_min() const { return anchor_min_; }
  Vector2 anchor_max() const { return anchor_max_; }
  Vector2 pivot() const { return pivot_; }
  Vector2 anchored_position() const;
  Vector2 size_delta() const { return size_delta_; }
  void set_anchor_min(Vector2 v);
  void set_anchor_max(Vector2 v);
  void set_anchors(Vector2 min, Vector2 max);
  void set_pivot(Vector2 v);  // keeps the anchored position
  void set_anchored_position(Vector2 v);
  void set_size_delta(Vector2 v);

  // offsetMin = aPos - sizeDelta * pivot, offsetMax = aPos + sizeDelta * (1 - pivot)
  Vector2 offset_min() const;
  Vector2 offset_max() const;
  void set_offset_min(Vector2 v);
  void set_offset_max(Vector2 v);

  void set_size_with_current_anchors(Axis axis, float size);
  // The rect in local units: (-pivot * size, size).
  Rect rect() const;
  Vector2 size() const;
  // Corners in world space: bottom-left, top-left, top-right, bottom-right.
  std::array<Vector3, 4> world_corners() const;
  std::array<Vector3, 4> local_corners() const;

  // The parent's RectTransform, if any.
  RectTransform* parent_rect() const;
  // Re-places this object and its subtree (after a change of this rect or of the parent's size).
  void refresh();

  // Called when the rect's size changed (layout and graphics listen). Not for the position.
  bool dimensions_dirty = true;

 private:
  // The parent's size and local rect minimum. A refresh hands its own down to the children, so a subtree is placed
  // without every node walking up to the root again for each of its parents' sizes.
  struct ParentPlace {
    Vector2 size, min;
  };
  ParentPlace parent_place() const;
  Vector2 parent_size() const;
  Vector2 parent_min() const;
  Vector2 size_in(Vector2 parentSize) const;
  Vector2 placed_xy() const;  // local position.xy without the anchored position
  Vector2 placed_xy_in(const ParentPlace& parent) const;
  Vector2 anchored_position_in(const ParentPlace& parent) const;
  void write_position_in(const ParentPlace& parent);
  void refresh_in(const ParentPlace& parent);

  Vector2 anchor_min_{0.5f, 0.5f};
  Vector2 anchor_max_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 anchored_position_;
  Vector2 size_delta_{100.f, 100.f};
  Vector2 last_size_{-1.f, -1.f};
  Vector3 written_;  // what refresh last wrote into the Transform
  bool has_written_ = false;
};

// The RectTransform of an object, added when missing (UI objects always have one).
RectTransform* EnsureRectTransform(SceneObject* object);

}  // namespace engine
