/*
 * Keeps a drawable's mesh and colours and rebuilds the mesh lazily. Setters only mark it dirty and
 * call the listeners; the work happens when mesh() is next asked for, which fills the mesh through
 * on_populate_mesh() and then runs the enabled modifiers over it. The renderer colour is held
 * apart from the vertices, so a fade changes it on each tween step without a rebuild.
 */
#include "engine/canvas/graphic.h"

#include "engine/canvas/canvas.h"
#include "engine/core/handle.h"
#include "engine/core/transform.h"

namespace engine {

RectTransform* Graphic::rect_transform() const { return EnsureRectTransform(sceneObject()); }

Canvas* Graphic::canvas() const {
  // Disabled canvases are passed over, so the result can be one further up, or null when no
  // enabled canvas is found.
  for (Transform* t = transform(); t; t = t->parent()) {
    if (auto* c = t->sceneObject()->GetComponent<Canvas>(); c && c->IsActiveAndEnabled()) return c;
  }
  return nullptr;
}

void Graphic::set_color(const Color& c) {
  if (c == color_) return;
  color_ = c;
  set_vertices_dirty();
}

void Graphic::set_material(MaterialPtr m) {
  material_ = std::move(m);
  set_material_dirty();
}

void Graphic::set_vertices_dirty() {
  dirty_ = true;
  for (const auto& cb : on_vertices_dirty) cb();
}

void Graphic::set_material_dirty() {
  for (const auto& cb : on_material_dirty) cb();
}

void Graphic::set_renderer_color(const Color& c) {
  fade_.kill();
  renderer_color_ = c;
}

void Graphic::cross_fade_color(const Color& target, float duration, bool ignore_time_scale, bool use_alpha,
                               bool use_rgb) {
  fade_.kill();
  Color to = renderer_color_;
  if (use_rgb) {
    to.r = target.r;
    to.g = target.g;
    to.b = target.b;
  }
  if (use_alpha) to.a = target.a;
  // A disabled graphic jumps straight to the end colour, in keeping with OnDisable(), which stops
  // running fades.
  if (duration <= 0.f || !IsActiveAndEnabled()) {
    renderer_color_ = to;
    return;
  }
  // The tween may outlive the graphic, so its callbacks hold a handle and test it rather than
  // capture this.
  Handle<Graphic> self(this);
  fade_ = TweenManager::to<Color>([self] { return self ? self->renderer_color_ : Color(); },
                                  [self](const Color& c) {
                                    if (self) self->renderer_color_ = c;
                                  },
                                  to, duration)
              .set_ease(Ease::Linear)
              .set_unscaled(ignore_time_scale)
              .set_target({static_cast<std::uint64_t>(InstanceId()), [self] { return static_cast<bool>(self); }});
}

void Graphic::cross_fade_alpha(float alpha, float duration, bool ignore_time_scale) {
  cross_fade_color(Color(1, 1, 1, alpha), duration, ignore_time_scale, true, false);
}

const UiMesh& Graphic::mesh() {
  const Rect r = rect_transform()->rect();
  // mesh_stale() is asked only when the first two tests are false, so an override can't count on
  // being called each time.
  if (dirty_ || !(r == built_rect_) || mesh_stale()) {
    built_rect_ = r;
    // Cleared before filling, so that a set_vertices_dirty() made while the mesh is being built
    // still causes a rebuild on the next call.
    dirty_ = false;
    mesh_.clear();
    on_populate_mesh(mesh_);
    for (MeshModifier* m : sceneObject()->GetComponents<MeshModifier>()) {
      if (m->IsActiveAndEnabled()) m->modify_mesh(mesh_);
    }
  }
  return mesh_;
}

void Graphic::on_populate_mesh(UiMesh& mesh) {
  const Rect r = rect_transform()->rect();
  mesh.add_rect(r.x, r.y, r.xMax(), r.yMax(), 0, 0, 1, 1, vertex_color());
}

bool Graphic::is_raycast_location_valid(Vector2) const { return true; }

void Graphic::OnEnable() {
  EnsureRectTransform(sceneObject());
  set_all_dirty();
}

void Graphic::OnDisable() {
  fade_.kill();
  depth_ = -1;
}

}  // namespace engine
