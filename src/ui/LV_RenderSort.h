#pragma once

// Something drawn outside the canvases (a particle effect inside a window) that takes a sorting order like a canvas,
// so the window manager stacks it with the window's canvases. Implemented by components.
class LV_RenderSort {
 public:
  virtual ~LV_RenderSort() = default;
  virtual int sortingOrder() const = 0;
  virtual void set_sortingOrder(int order) = 0;
};
