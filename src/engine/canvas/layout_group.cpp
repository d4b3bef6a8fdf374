/*
 * Measures and places the children of row, column and grid groups, and sizes a fitter's own rect.
 * Work goes by axis, 0 horizontal and 1 vertical, in two steps: the calculate step stores totals
 * through set_totals, then the set step places children. Rows and columns read those totals back,
 * so an axis must be calculated before it is placed. A parent group reads the same totals through
 * LayoutUtility, which is how nested groups add up. Positions count from the left or top edge, y
 * growing downward until set_child_along_axis turns it round.
 */
#include "engine/canvas/layout_group.h"

#include <algorithm>
#include <cmath>

#include "engine/canvas/layout_rebuilder.h"
#include "engine/core/transform.h"

namespace engine {

namespace {

float Get(const ILayoutElement& e, int axis, int which) {
  switch (which) {
    case 0: return axis == 0 ? e.min_width() : e.min_height();
    case 1: return axis == 0 ? e.preferred_width() : e.preferred_height();
    default: return axis == 0 ? e.flexible_width() : e.flexible_height();
  }
}

// A negative value drops out before priorities are compared, so a high-priority source without an
// opinion does not hide a lower one: -1 at priority 1 beside 40 at priority 0 gives 40.
float Property(const RectTransform& rt, int axis, int which) {
  float value = 0.f;
  int best = -1000000;
  for (const auto& c : rt.sceneObject()->components()) {
    auto* e = dynamic_cast<ILayoutElement*>(c.get());
    if (!e || c->IsPendingDestroy()) continue;
    // The enabled test applies only to sources that are Behaviours; another kind of source counts
    // as it is.
    if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && !b->IsActiveAndEnabled()) continue;
    const float v = Get(*e, axis, which);
    if (v < 0.f) continue;
    const int p = e->layout_priority();
    if (p > best) {
      best = p;
      value = v;
    } else if (p == best) {
      value = std::max(value, v);
    }
  }
  return value;
}

}  // namespace

float LayoutUtility::GetMinSize(const RectTransform& rt, int axis) { return Property(rt, axis, 0); }
// Min and preferred may come from different components, so min can be the larger. A LayoutElement
// with only min 50 beside a group that prefers 30 gives 50.
float LayoutUtility::GetPreferredSize(const RectTransform& rt, int axis) {
  return std::max(Property(rt, axis, 0), Property(rt, axis, 1));
}
float LayoutUtility::GetFlexibleSize(const RectTransform& rt, int axis) { return Property(rt, axis, 2); }

void LayoutGroup::OnEnable() { LayoutRebuilder::Register(this); }
void LayoutGroup::OnDisable() { LayoutRebuilder::Unregister(this); }
void ContentSizeFitter::OnEnable() { LayoutRebuilder::Register(this); }
void ContentSizeFitter::OnDisable() { LayoutRebuilder::Unregister(this); }

RectTransform* LayoutGroup::rect() const { return EnsureRectTransform(sceneObject()); }

// Keeps the transform order, which is also the order of placement. A child without a RectTransform
// is left out, not given one, and a disabled LayoutElement cannot exclude its object.
std::vector<RectTransform*> LayoutGroup::children() const {
  std::vector<RectTransform*> out;
  for (Transform* t : transform()->children()) {
    SceneObject* o = t->sceneObject();
    if (!o->ActiveSelf() || o->IsPendingDestroy()) continue;
    auto* rt = o->GetComponent<RectTransform>();
    if (!rt) continue;
    if (auto* le = o->GetComponent<LayoutElement>(); le && le->IsActiveAndEnabled() && le->ignore_layout) continue;
    out.push_back(rt);
  }
  return out;
}

// Reads the anchor's value as row * 3 + column, so the enum's order matters. Value 5 is column 2
// and row 1: 1.0 across (right edge) and 0.5 down (middle).
float LayoutGroup::alignment_on_axis(int axis) const {
  const int a = static_cast<int>(child_alignment);
  return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

// Width 200, padding 10 on both sides, content 100, centred: surplus is 80, so the start is 10 +
// 40 = 50. Content that is too large makes the surplus negative, and any alignment but left or top
// then starts before the padding.
float LayoutGroup::start_offset(int axis, float required_without_padding) const {
  const float required = required_without_padding + (axis == 0 ? padding.horizontal() : padding.vertical());
  const float available = axis == 0 ? rect()->size().x : rect()->size().y;
  const float surplus = available - required;
  return (axis == 0 ? padding.left : padding.top) + surplus * alignment_on_axis(axis);
}

// `pos` runs from the parent's left or top edge to the child's near edge; a negative size leaves
// the child's size alone. Setters run only when a value differs, because each one refreshes the
// child's whole subtree.
void LayoutGroup::set_child_along_axis(RectTransform* child, int axis, float pos, float size) {
  Vector2 amin = child->anchor_min(), amax = child->anchor_max();
  if (axis == 0) {
    // With both anchors at one point the size delta equals the size on this axis, which lets the
    // size be written straight into it below.
    amin.x = amax.x = 0.f;
  } else {
    amin.y = amax.y = 1.f;
  }
  if (!(amin == child->anchor_min()) || !(amax == child->anchor_max())) child->set_anchors(amin, amax);
  Vector2 sd = child->size_delta();
  if (size >= 0.f) {
    if (axis == 0) sd.x = size;
    else sd.y = size;
    if (!(sd == child->size_delta())) child->set_size_delta(sd);
  }
  Vector2 ap = child->anchored_position();
  const Vector2 pivot = child->pivot();
  // The anchored position goes to the pivot, with y upward. At pos 10, height 40 and pivot 0.5, y
  // becomes -10 - 20 = -30.
  if (axis == 0) ap.x = pos + sd.x * pivot.x;
  else ap.y = -pos - sd.y * (1.f - pivot.y);
  if (!(ap == child->anchored_position())) child->set_anchored_position(ap);
}

void HorizontalOrVerticalLayoutGroup::child_sizes(RectTransform* child, int axis, float& min, float& pref,
                                                  float& flex) const {
  const bool control = axis == 0 ? child_control_width : child_control_height;
  const bool expand = axis == 0 ? child_force_expand_width : child_force_expand_height;
  // A child the group does not control reports its own size as both min and preferred, so its slot
  // cannot shrink below it.
  if (!control) {
    min = axis == 0 ? child->size_delta().x : child->size_delta().y;
    pref = min;
    flex = 0.f;
  } else {
    min = LayoutUtility::GetMinSize(*child, axis);
    pref = LayoutUtility::GetPreferredSize(*child, axis);
    flex = LayoutUtility::GetFlexibleSize(*child, axis);
  }
  // Applies to uncontrolled children too: their slot grows while they keep their size and are
  // aligned inside it.
  if (expand) flex = std::max(flex, 1.f);
}

// Along the group's direction sizes add up, across it the largest counts. Two children of min 40
// with spacing 5 and padding 20 give 105 along and 60 across; no children leaves the padding
// alone.
void HorizontalOrVerticalLayoutGroup::calc_along_axis(int axis) {
  const float pad = axis == 0 ? padding.horizontal() : padding.vertical();
  float total_min = pad, total_pref = pad, total_flex = 0.f;
  // True for axis 0 of a row and axis 1 of a column.
  const bool along = (axis == 1) == vertical_;
  const auto kids = children();
  for (size_t i = 0; i < kids.size(); ++i) {
    float mn, pf, fx;
    child_sizes(kids[i], axis, mn, pf, fx);
    if (along) {
      const float sp = i == 0 ? 0.f : spacing;
      total_min += mn + sp;
      total_pref += pf + sp;
      total_flex += fx;
    } else {
      total_min = std::max(total_min, mn + pad);
      total_pref = std::max(total_pref, pf + pad);
      total_flex = std::max(total_flex, fx);
    }
  }
  total_pref = std::max(total_min, total_pref);
  set_totals(axis, total_min, total_pref, total_flex);
}

void HorizontalOrVerticalLayoutGroup::set_children_along_axis(int axis) {
  const float size = axis == 0 ? rect()->size().x : rect()->size().y;
  const bool control = axis == 0 ? child_control_width : child_control_height;
  const float align = alignment_on_axis(axis);
  const bool along = (axis == 1) == vertical_;
  const auto kids = children();
  if (!along) {
    const float inner = size - (axis == 0 ? padding.horizontal() : padding.vertical());
    for (RectTransform* child : kids) {
      float mn, pf, fx;
      child_sizes(child, axis, mn, pf, fx);
      // In width 200 with padding 20, a child of min 30 and preferred 80 gets 80, or the full
      // inner 180 once it is flexible.
      const float required = std::clamp(inner, mn, fx > 0.f ? size : pf);
      const float start = start_offset(axis, required);
      if (control) {
        set_child_along_axis(child, axis, start, required);
      } else {
        // The child keeps its size and is aligned in its slot: 50 wide in a slot of 180, centred,
        // it moves (180 - 50) * 0.5 = 65 from the slot's start.
        const float own = axis == 0 ? child->size_delta().x : child->size_delta().y;
        set_child_along_axis(child, axis, start + (required - own) * align);
      }
    }
    return;
  }
  const float total_min = axis == 0 ? min_width() : min_height();
  const float total_pref = axis == 0 ? preferred_width() : preferred_height();
  const float total_flex = axis == 0 ? flexible_width() : flexible_height();
  float pos = axis == 0 ? padding.left : padding.top;
  float flex_share = 0.f;
  const float surplus = size - total_pref;
  if (surplus > 0.f) {
    // The stored total includes the padding and start_offset adds it again, so it is taken off
    // first.
    if (total_flex == 0.f)
      pos = start_offset(axis, total_pref - (axis == 0 ? padding.horizontal() : padding.vertical()));
    else flex_share = surplus / total_flex;
  }
  float lerp = 0.f;
  // Equal totals would divide by zero; lerp can stay 0 then, since each child's min is its
  // preferred size. Below the total min the clamp holds children at min and they overflow.
  if (total_min != total_pref) lerp = std::clamp((size - total_min) / (total_pref - total_min), 0.f, 1.f);
  for (RectTransform* child : kids) {
    float mn, pf, fx;
    child_sizes(child, axis, mn, pf, fx);
    // Two children of min 50 and preferred 100 in 150 without padding or spacing: lerp is 0.5, so
    // each gets 75. In 260 with flexible 1 and 2, the surplus 60 gives a share of 20, so they get
    // 120 and 140.
    const float child_size = mn + (pf - mn) * lerp + fx * flex_share;
    if (control) {
      set_child_along_axis(child, axis, pos, child_size);
    } else {
      const float own = axis == 0 ? child->size_delta().x : child->size_delta().y;
      set_child_along_axis(child, axis, pos + (child_size - own) * align);
    }
    // Advances by the slot, not by the child's own size, so uncontrolled children stay in their
    // slots.
    pos += child_size + spacing;
  }
}

void GridLayoutGroup::calculate_layout_input_horizontal() {
  const int n = static_cast<int>(children().size());
  int min_cols = 1, pref_cols = 1;
  if (constraint == Constraint::FixedColumnCount) {
    min_cols = pref_cols = std::max(1, constraint_count);
  } else if (constraint == Constraint::FixedRowCount) {
    // Seven children in 2 rows need 3.5, so 4 columns. The 0.001 keeps a rounding error just above
    // a whole number from adding a column, and max(1, ...) prevents division by zero.
    min_cols = pref_cols = static_cast<int>(std::ceil(static_cast<float>(n) / std::max(1, constraint_count) - 0.001f));
  } else {
    pref_cols = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
  }
  // Each column brings one spacing and the last one is taken off: 3 columns of 100 with spacing 10
  // give 320 plus padding.
  auto width_of = [&](int cols) {
    return padding.horizontal() + (cell_size.x + spacing.x) * static_cast<float>(cols) - spacing.x;
  };
  set_totals(0, width_of(min_cols), width_of(std::max(pref_cols, 1)), -1.f);
}

// Reads the rect's width, so the horizontal pass must have set it. The column count fixes the
// rows, hence min and preferred height are the same.
void GridLayoutGroup::calculate_layout_input_vertical() {
  const int n = static_cast<int>(children().size());
  const float width = rect()->size().x;
  int cols = 1;
  if (constraint == Constraint::FixedColumnCount) {
    cols = std::max(1, constraint_count);
  } else if (constraint == Constraint::FixedRowCount) {
    cols = static_cast<int>(std::ceil(static_cast<float>(n) / std::max(1, constraint_count) - 0.001f));
  } else {
    // One spacing is added to the width because the last column has none after it: (320 + 10) /
    // 110 fits 3 columns. A rect too narrow for one cell still gets one.
    cols = std::max(1, static_cast<int>(std::floor((width - padding.horizontal() + spacing.x + 0.001f) /
                                                   (cell_size.x + spacing.x))));
  }
  const int rows = constraint == Constraint::FixedRowCount
                       ? std::max(1, constraint_count)
                       : static_cast<int>(std::ceil(static_cast<float>(n) / cols - 0.001f));
  const float h = padding.vertical() + (cell_size.y + spacing.y) * static_cast<float>(rows) - spacing.y;
  set_totals(1, h, h, -1.f);
}

void GridLayoutGroup::set_cells(int axis) {
  // Like the engine's grid: both axes are placed in the vertical pass (sizes are known by then).
  if (axis == 0) {
    // The x of 0 is provisional, but the width is final, so the children's vertical inputs can
    // rely on it.
    for (RectTransform* c : children()) {
      set_child_along_axis(c, 0, 0.f, cell_size.x);
    }
    return;
  }
  const auto kids = children();
  const int n = static_cast<int>(kids.size());
  const Vector2 size = rect()->size();
  int cols = 1, rows = 1;
  if (constraint == Constraint::FixedColumnCount) {
    cols = std::max(1, constraint_count);
    rows = std::max(1, static_cast<int>(std::ceil(static_cast<float>(n) / cols - 0.001f)));
  } else if (constraint == Constraint::FixedRowCount) {
    rows = std::max(1, constraint_count);
    cols = std::max(1, static_cast<int>(std::ceil(static_cast<float>(n) / rows - 0.001f)));
  } else {
    cols = std::max(1, static_cast<int>(std::floor((size.x - padding.horizontal() + spacing.x + 0.001f) /
                                                   (cell_size.x + spacing.x))));
    rows = std::max(1, static_cast<int>(
                           std::floor((size.y - padding.vertical() + spacing.y + 0.001f) / (cell_size.y + spacing.y))));
  }
  // The enum's order encodes the corner: the remainder is 1 for right, the quotient 1 for lower.
  // LowerLeft is 2, giving 0 and 1.
  const int corner_x = static_cast<int>(start_corner) % 2, corner_y = static_cast<int>(start_corner) / 2;
  int cells_x, cells_y;
  if (start_axis == Axis::Horizontal) {
    // Counts only the columns in use, so 2 children in a grid of 5 columns are aligned as a block
    // of 2. max(1, n) keeps the divisor above zero when there are no children.
    cells_x = std::min(cols, std::max(1, n));
    cells_y = std::min(rows, std::max(1, static_cast<int>(std::ceil(static_cast<float>(n) / cells_x - 0.001f))));
    // Unless the row count is fixed, rows may run past the rect's height so that each child gets a
    // cell of its own.
    if (constraint != Constraint::FixedRowCount)
      cells_y = static_cast<int>(std::ceil(static_cast<float>(n) / cells_x - 0.001f));
  } else {
    cells_y = std::min(rows, std::max(1, n));
    cells_x = static_cast<int>(std::ceil(static_cast<float>(n) / cells_y - 0.001f));
  }
  const float req_x = cells_x * cell_size.x + (cells_x - 1) * spacing.x;
  const float req_y = cells_y * cell_size.y + (cells_y - 1) * spacing.y;
  const float start_x = start_offset(0, req_x), start_y = start_offset(1, req_y);
  for (int i = 0; i < n; ++i) {
    int px, py;
    if (start_axis == Axis::Horizontal) {
      px = i % cells_x;
      py = i / cells_x;
    } else {
      px = i / cells_y;
      py = i % cells_y;
    }
    // Mirrors the index within the cells in use: in 3 columns, 0 becomes 2.
    if (corner_x == 1) px = cells_x - 1 - px;
    if (corner_y == 1) py = cells_y - 1 - py;
    set_child_along_axis(kids[static_cast<size_t>(i)], 0, start_x + (cell_size.x + spacing.x) * px, cell_size.x);
    set_child_along_axis(kids[static_cast<size_t>(i)], 1, start_y + (cell_size.y + spacing.y) * py, cell_size.y);
  }
}

// The size comes from layout sources on this same object, such as a group beside the fitter, so
// their inputs for the axis must already be calculated.
void ContentSizeFitter::fit(int axis) {
  const FitMode mode = axis == 0 ? horizontal_fit : vertical_fit;
  if (mode == FitMode::Unconstrained) return;
  RectTransform* rt = EnsureRectTransform(sceneObject());
  const float s =
      mode == FitMode::MinSize ? LayoutUtility::GetMinSize(*rt, axis) : LayoutUtility::GetPreferredSize(*rt, axis);
  const float current = axis == 0 ? rt->size().x : rt->size().y;
  if (current != s) rt->set_size_with_current_anchors(axis == 0 ? Axis::Horizontal : Axis::Vertical, s);
}

}  // namespace engine
