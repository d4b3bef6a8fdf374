#pragma once

#include <vector>

#include "engine/canvas/layout_element.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text_generator.h"
#include "engine/core/behaviour.h"

namespace engine {

struct RectOffset {
  float left = 0, right = 0, top = 0, bottom = 0;
  float horizontal() const { return left + right; }
  float vertical() const { return top + bottom; }
};

// Min, preferred and flexible sizes of an object from its layout sources: per property the highest priority wins,
// ties the largest; preferred is at least min. Unset gives 0 (flexible 0).
class LayoutUtility {
 public:
  static float GetMinSize(const RectTransform& rt, int axis);
  static float GetPreferredSize(const RectTransform& rt, int axis);
  static float GetFlexibleSize(const RectTransform& rt, int axis);
};

// Something that places children or sizes its own rect; called by the rebuild, horizontal first, then vertical.
class ILayoutController {
 public:
  virtual ~ILayoutController() = default;
  virtual void set_layout_horizontal() = 0;
  virtual void set_layout_vertical() = 0;
};

// Base of the layout groups: padding, alignment of the children inside, the children that take part (active, without
// ignore-layout), and placing a child along an axis (its anchors go to the top-left corner, (0, 1)).
class LayoutGroup : public Behaviour, public ILayoutElement, public ILayoutController {
 public:
  RectOffset padding;
  TextAnchor child_alignment = TextAnchor::UpperLeft;

  float min_width() const override { return total_min_[0]; }
  float preferred_width() const override { return total_pref_[0]; }
  float flexible_width() const override { return total_flex_[0]; }
  float min_height() const override { return total_min_[1]; }
  float preferred_height() const override { return total_pref_[1]; }
  float flexible_height() const override { return total_flex_[1]; }

  void OnEnable() override;
  void OnDisable() override;

 protected:
  std::vector<RectTransform*> children() const;
  RectTransform* rect() const;
  float start_offset(int axis, float required_without_padding) const;
  float alignment_on_axis(int axis) const;
  static void set_child_along_axis(RectTransform* child, int axis, float pos, float size = -1.f);
  void set_totals(int axis, float min, float pref, float flex) {
    total_min_[axis] = min;
    total_pref_[axis] = pref;
    total_flex_[axis] = flex;
  }

 private:
  float total_min_[2] = {0, 0}, total_pref_[2] = {0, 0}, total_flex_[2] = {0, 0};
};

// Children in a row (horizontal) or a column (vertical), with spacing; along the axis, a surplus without flexible
// children offsets them by alignment, with flexible children it is shared among them, and below preferred each child
// gets lerp(min, preferred, (size - total min) / (total preferred - total min)). Across: clamp(inner, min,
// flexible > 0 ? size : preferred).
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0.f;
  bool child_force_expand_width = true;
  bool child_force_expand_height = true;
  bool child_control_width = true;
  bool child_control_height = true;

  void calculate_layout_input_horizontal() override { calc_along_axis(0); }
  void calculate_layout_input_vertical() override { calc_along_axis(1); }
  void set_layout_horizontal() override { set_children_along_axis(0); }
  void set_layout_vertical() override { set_children_along_axis(1); }

 protected:
  explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

 private:
  void child_sizes(RectTransform* child, int axis, float& min, float& pref, float& flex) const;
  void calc_along_axis(int axis);
  void set_children_along_axis(int axis);
  bool vertical_;
};

class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
 public:
  HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
 public:
  VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

// Cells of one size in a grid: start corner and axis, flexible columns (as many as fit; preferred ceil(sqrt n)) or a
// fixed column or row count.
class GridLayoutGroup final : public LayoutGroup {
 public:
  enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
  Vector2 cell_size{100.f, 100.f};
  Vector2 spacing;
  Corner start_corner = Corner::UpperLeft;
  Axis start_axis = Axis::Horizontal;
  Constraint constraint = Constraint::Flexible;
  int constraint_count = 2;

  void calculate_layout_input_horizontal() override;
  void calculate_layout_input_vertical() override;
  void set_layout_horizontal() override { set_cells(0); }
  void set_layout_vertical() override { set_cells(1); }

 private:
  void set_cells(int axis);
};

// Sizes its own rect to its layout's min or preferred size, per axis.
class ContentSizeFitter final : public Behaviour, public ILayoutController {
 public:
  enum class FitMode { Unconstrained, MinSize, PreferredSize };
  FitMode horizontal_fit = FitMode::Unconstrained;
  FitMode vertical_fit = FitMode::Unconstrained;

  void set_layout_horizontal() override { fit(0); }
  void set_layout_vertical() override { fit(1); }
  void OnEnable() override;
  void OnDisable() override;

 private:
  void fit(int axis);
};

}  // namespace engine
