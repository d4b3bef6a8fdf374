/*
 * Keeps the list of enabled canvases and answers questions about nesting by walking up the parent
 * transforms. Only active and enabled canvases count on that walk, so turning an outer canvas off
 * can make an inner one a root, with its own scale factor and sorting order. A root in a
 * screen-space mode is laid out by fit_to_screen.
 */
#include "engine/canvas/canvas.h"

#include <algorithm>

#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/render_target.h"

namespace engine {
namespace {
std::vector<Canvas*>& Registry() {
  static std::vector<Canvas*> r;
  return r;
}
// Starts at 1, which leaves 0 to mean that a canvas has no number yet.
int NextCreation() {
  static int n = 0;
  return ++n;
}
}  // namespace

const std::vector<Canvas*>& Canvas::all() { return Registry(); }

void Canvas::OnEnable() {
  // Given at the first enabling and kept afterwards, whereas the place in the registry moves to
  // the end each time the canvas is enabled again.
  if (creation_ == 0) creation_ = NextCreation();
  EnsureRectTransform(sceneObject());
  auto& r = Registry();
  if (std::find(r.begin(), r.end(), this) == r.end()) r.push_back(this);
}

void Canvas::OnDisable() {
  auto& r = Registry();
  r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

bool Canvas::is_root() const {
  for (Transform* t = transform()->parent(); t; t = t->parent()) {
    if (auto* c = t->sceneObject()->GetComponent<Canvas>(); c && c->IsActiveAndEnabled()) return false;
  }
  return true;
}

bool Canvas::draws_into_camera_target() const {
  if (render_mode != RenderMode::ScreenSpaceCamera || !is_root()) return false;
  const Camera* camera = world_camera.Get();
  return camera && camera->targetTexture;
}

Canvas* Canvas::root_canvas() {
  Canvas* root = this;
  for (Transform* t = transform()->parent(); t; t = t->parent()) {
    // Doesn't stop at the first match, so the outermost enabled canvas is returned.
    if (auto* c = t->sceneObject()->GetComponent<Canvas>(); c && c->IsActiveAndEnabled()) root = c;
  }
  return root;
}

float Canvas::scale_factor() const {
  if (is_root()) return scale_factor_;
  return const_cast<Canvas*>(this)->root_canvas()->scale_factor_;
}

// Keeps the factor above zero, since fit_to_screen divides by it.
void Canvas::set_scale_factor(float f) { scale_factor_ = f > 0.f ? f : 1.f; }

Rect Canvas::pixel_rect() const {
  return {0, 0, static_cast<float>(ScreenTarget::width()), static_cast<float>(ScreenTarget::height())};
}

int Canvas::effective_sorting_order() const {
  if (is_root() || override_sorting) return sorting_order;
  for (Transform* t = transform()->parent(); t; t = t->parent()) {
    if (auto* c = t->sceneObject()->GetComponent<Canvas>(); c && c->IsActiveAndEnabled())
      return c->effective_sorting_order();
  }
  return sorting_order;
}

// At 1920 x 1080 with factor 1.5 the rect becomes 1280 x 720 units, scaled by 1.5 and centred at
// (960, 540). Each value is compared before it is set, so a call that changes nothing writes
// nothing.
void Canvas::fit_to_screen(int width, int height) {
  if (!is_root() || render_mode == RenderMode::WorldSpace) return;
  RectTransform* rt = EnsureRectTransform(sceneObject());
  const float f = scale_factor_;
  Transform* t = transform();
  const Vector3 scale{f, f, f};
  if (t->localScale() != scale) t->SetLocalScale(scale);
  const Vector2 size{static_cast<float>(width) / f, static_cast<float>(height) / f};
  if (rt->anchor_min() != Vector2{0, 0} || rt->anchor_max() != Vector2{0, 0}) rt->set_anchors({0, 0}, {0, 0});
  if (rt->pivot() != Vector2{0.5f, 0.5f}) rt->set_pivot({0.5f, 0.5f});
  if (rt->size_delta() != size) rt->set_size_delta(size);
  const Vector3 pos{static_cast<float>(width) / 2.f, static_cast<float>(height) / 2.f, 0.f};
  if (t->localPosition() != pos || rt->anchored_position() != Vector2{pos.x, pos.y})
    rt->set_anchored_position({pos.x, pos.y});
}

}  // namespace engine
