#pragma once

#include "engine/core/behaviour.h"

namespace engine {

// What a component says about its size to layout groups and fitters. -1 = no opinion. Per property the source with
// the highest priority wins, ties the largest value.
class ILayoutElement {
 public:
  virtual ~ILayoutElement() = default;
  virtual void calculate_layout_input_horizontal() {}
  virtual void calculate_layout_input_vertical() {}
  virtual float min_width() const { return -1.f; }
  virtual float preferred_width() const { return -1.f; }
  virtual float flexible_width() const { return -1.f; }
  virtual float min_height() const { return -1.f; }
  virtual float preferred_height() const { return -1.f; }
  virtual float flexible_height() const { return -1.f; }
  virtual int layout_priority() const { return 0; }
};

// Explicit sizes for layout, priority 1; `ignore_layout` takes the object out of its parent's layout.
class LayoutElement final : public Behaviour, public ILayoutElement {
 public:
  bool ignore_layout = false;
  float min_w = -1.f, preferred_w = -1.f, flexible_w = -1.f;
  float min_h = -1.f, preferred_h = -1.f, flexible_h = -1.f;
  int priority = 1;

  float min_width() const override { return min_w; }
  float preferred_width() const override { return preferred_w; }
  float flexible_width() const override { return flexible_w; }
  float min_height() const override { return min_h; }
  float preferred_height() const override { return preferred_h; }
  float flexible_height() const override { return flexible_h; }
  int layout_priority() const override { return priority; }
};

}  // namespace engine
